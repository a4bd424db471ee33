#pragma once

#include <string>
#include <string_view>

namespace reports {

/// A number as a spreadsheet shows it under a format such as "0", "0.0000" or "$#,##0.00".
std::string formatNumber(double number, std::string_view format);

/// The format without separators: "0", "0.0", "0.00" and so on.
std::string plainFormat(int decimals);

} // namespace reports
