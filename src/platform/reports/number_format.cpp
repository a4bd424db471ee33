/*
 * Reads three things from a format: how many characters follow the point, whether it holds a
 * comma, and whether it starts with a dollar sign.
 */
#include "platform/reports/number_format.hpp"

#include "platform/tables/text.hpp"

#include <algorithm>

namespace reports {

std::string formatNumber(double number, std::string_view format) {
    const std::size_t point = format.find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(format.size() - point - 1);
    std::string text = tables::fixed(number, decimals);
    const std::size_t firstDigit = text.starts_with('-') ? 1 : 0;
    // Goes from the right, so the places still to come do not shift: -1234567 becomes -1234,567,
    // then -1,234,567.
    if (format.find(',') != std::string_view::npos)
        for (std::size_t end = std::min(text.find('.'), text.size()); end > firstDigit + 3; end -= 3)
            text.insert(end - 3, 1, ',');
    // After the minus sign, as in -$5.00.
    if (format.starts_with('$'))
        text.insert(firstDigit, 1, '$');
    return text;
}

std::string plainFormat(int decimals) {
    return decimals > 0 ? "0." + std::string(decimals, '0') : "0";
}

} // namespace reports
