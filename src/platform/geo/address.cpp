/*
 * Brings an address to its stored form first and takes the street and road from that.
 */
#include "platform/geo/address.hpp"

#include "platform/tables/text.hpp"

namespace geo {

Address splitAddress(std::string_view formatted) {
    constexpr std::size_t width = 100;

    const std::string storable = tables::fromCodePage(tables::toCodePage(formatted));
    Address address{.text = tables::padRight(tables::upper(storable), width)};
    // The search runs on the cut text, so a comma past the 100th character leaves both parts
    // empty.
    if (const auto comma = address.text.find(','); comma != std::string::npos) {
        address.street = address.text.substr(0, comma);
        const auto blank = address.street.find(' ');
        // "412 ELM STREET" gives "ELM STREET"; "BROADWAY" has no blank and stays whole.
        address.road = blank == std::string::npos ? address.street : address.street.substr(blank + 1);
    }
    return address;
}

} // namespace geo
