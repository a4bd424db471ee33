#pragma once

#include "platform/tables/cursor.hpp"

// The filter and order with which each table was last browsed, kept for the sibling programs. Without its
// file nothing is kept, and nothing is said.
namespace shell {

/// The saved-filter table: the one table that lies in the current folder.
const tables::TableDeclaration& dfilter();
inline constexpr auto dfilterFile = "Dfilter.dbf";

void saveBrowseFilter(const std::string& alias, const tables::Cursor& browsed);
/// Blanks the saved filter of a table, and leaves its order.
void savefilt(const std::string& alias);

/// Leading zeros: `num` digits, of which the last `decimal` are decimals, without point or sign.
std::string LZ(double in, int num, int decimal);

} // namespace shell
