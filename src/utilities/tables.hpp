#pragma once

#include "platform/tables/declaration.hpp"

namespace utilities {

/// The list of the family's tables, with a flag for each module that uses them.
const tables::TableDeclaration& filestatTable();
/// One record: the table exported last.
const tables::TableDeclaration& xlsfileTable();
/// The inventory module's locations, which this program installs and indexes.
const tables::TableDeclaration& rinvlocTable();
/// The ports that a receiver may be on, for the sibling programs.
const tables::TableDeclaration& gpsportTable();
/// The speeds that a receiver may have, for the sibling programs.
const tables::TableDeclaration& gpsbaudTable();

} // namespace utilities
