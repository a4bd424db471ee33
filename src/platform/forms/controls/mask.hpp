#pragma once

#include "platform/tables/declaration.hpp"
#include "platform/tables/value.hpp"

#include <QString>

#include <optional>

namespace forms {

/// What may be typed for one field, and how its values read.
struct Mask {
    enum class Kind { Text, Pattern, Number, Date, Logical };

    /// From the field's own mask, kept within the field's width, or from its type and width alone.
    explicit Mask(const tables::Field& field);

    QString display(const tables::Value& value) const;
    /// Nothing when the text is no possible date. A strict date needs all its eight digits.
    std::optional<tables::Value> parse(const QString& text, bool strict = false) const;
    /// In characters.
    int displayWidth() const;

    Kind kind = Kind::Text;
    int width = 0; ///< characters of a text (0 for any number of them), or places before a number's point
    int decimals = 0;
    bool upper = false;
    bool grouped = false;
    QString pattern; ///< "9" for a digit, and anything else for itself
};

} // namespace forms
