#pragma once

namespace shell {
class Catalog;
}

namespace guardrail {

/// Adds `testguard`, which no menu opens: the guardrail form without the ending point, but with the globe,
/// the web map and a page for a shapefile.
void addTestCopy(shell::Catalog& catalog);

} // namespace guardrail
