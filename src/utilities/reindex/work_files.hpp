#pragma once

#include "utilities/passed_over.hpp"
#include "utilities/upkeep.hpp"

namespace utilities {

/// Deletes the work tables of the data folder, whose names begin with a digit or "_", and the keyboard macro
/// files of the program folder. A work table that is open is still needed, and stays. So does any other file
/// of a work table's name, such as an exported workbook.
void delwork(const Upkeep& upkeep, PassedOver& passedOver);

} // namespace utilities
