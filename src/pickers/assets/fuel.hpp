#pragma once

#include "shell/popups/copies.hpp"

namespace pickers {

/// For a work record's fuel part: the unit price from `priceColumn` of the chosen row, and the cost of the
/// fuel at that price. A record with no fuel quantity of its own goes by that of the worksheet's detail line.
shell::Copies pricedFuel(const std::string& table, const std::string& priceColumn);

} // namespace pickers
