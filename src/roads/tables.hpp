#pragma once

#include "platform/tables/declaration.hpp"

namespace roads {

/// The road master: one record per road section.
const tables::TableDeclaration& rdmastTable();
/// The road history: dated rows, linked to their road by `recnum`.
const tables::TableDeclaration& rdhistTable();
/// One record: the next road record number to hand out.
const tables::TableDeclaration& rdrecTable();
/// The townships.
const tables::TableDeclaration& townTable();
/// The road classes.
const tables::TableDeclaration& rdclassTable();
/// The road surface types.
const tables::TableDeclaration& rdtypeTable();
/// One record: the GPS receiver's port and speed.
const tables::TableDeclaration& gpsdefltTable();

} // namespace roads
