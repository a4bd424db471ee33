/*
 * Pairs a price copy with a cost computed from it: with `fuelqty` 10 and `fuelunit` 3.5, `fuel`
 * becomes 35.
 */
#include "pickers/assets/fuel.hpp"

using namespace shell;

namespace pickers {

Copies pricedFuel(const std::string& table, const std::string& priceColumn) {
    const auto cost = [table](const Pick& pick) {
        const bool hasQuantity = pick.workspace.cursor(table).hasField("fuelqty");
        return pick.get(hasQuantity ? "fuelqty" : "rm3det.fuelqty").number() * pick.get("fuelunit").number();
    };
    // The price is listed first because the cost reads `fuelunit`.
    return {copy("fuelunit", priceColumn), computed("fuel", cost)};
}

} // namespace pickers
