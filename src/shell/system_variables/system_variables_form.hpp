#pragma once

namespace shell {

class Catalog;

/// `vtsysvar`, the only writer of the settings file.
void addSystemVariablesForm(Catalog& catalog);

} // namespace shell
