#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts are UTF-8 everywhere but inside the files, which hold Windows-1252. Widths count characters.
namespace tables {

/// A character outside the code page becomes its nearest letter, or "?" when it has none.
std::string toCodePage(std::string_view text);
std::string fromCodePage(std::string_view bytes);

std::size_t length(std::string_view text);
bool isBlank(std::string_view text);
std::string trimRight(std::string_view text);
std::string trim(std::string_view text);
std::string upper(std::string_view text);
std::string lower(std::string_view text);
/// Each word with a capital first letter and the rest in lower case.
std::string proper(std::string_view text);
std::string left(std::string_view text, std::size_t count);
/// Exactly `width` characters: filled up with `fill`, or cut on the right.
std::string padRight(std::string_view text, std::size_t width, char fill = ' ');
std::string padLeft(std::string_view text, std::size_t width, char fill = ' ');

/// Compares whole texts in code page order, ignoring trailing blanks: below, at or above zero.
int compareText(std::string_view a, std::string_view b);

/// Rounds half away from zero, as the number reads in decimal.
double roundTo(double number, int decimals);
/// The rounded number with exactly `decimals` decimals and no padding.
std::string fixed(double number, int decimals);
/// The expression language's STR: right-aligned in `width` characters, or asterisks when it does not fit.
std::string str(double number, int width, int decimals = 0);
/// The expression language's VAL: the number that the text begins with, or 0.
double val(std::string_view text);

} // namespace tables
