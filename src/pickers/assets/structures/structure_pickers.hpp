#pragma once

namespace shell {
class Catalog;
}

namespace pickers {

/// The three culvert and three bridge pickers over the table `culvert`, which holds both kinds, and
/// `culvass`, which gives the caller's culvert the next number.
void addStructurePrograms(shell::Catalog& catalog);

} // namespace pickers
