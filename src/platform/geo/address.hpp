#pragma once

#include <string>
#include <string_view>

namespace geo {

/// A street address as the tables keep it: in upper case and within their code page.
struct Address {
    std::string text;   ///< exactly 100 characters: "412 ELM STREET, MILLBROOK, OH, USA" and blanks
    std::string street; ///< what stands before the first comma: "412 ELM STREET"; empty without a comma
    std::string road;   ///< the street without its first word, unless that is all of it: "ELM STREET"
};

/// Cuts an address as the service words it to 100 characters, and then takes it apart.
Address splitAddress(std::string_view formatted);

} // namespace geo
