#include "platform/forms/controls/mask.hpp"

#include "platform/forms/qt_text.hpp"
#include "platform/tables/text.hpp"

#include <QStringList>

using tables::FieldType;
using tables::Value;

namespace forms {
namespace {

/// The places before the point that the field can store.
int wholePlaces(const tables::Field& field) {
    if (field.type != FieldType::Numeric && field.type != FieldType::Float)
        return field.type == FieldType::Integer ? 9 : 14;
    return std::max(1, field.width - (field.decimals > 0 ? field.decimals + 1 : 0));
}

QString withGrouping(QString number) {
    const qsizetype first = number.startsWith('-') ? 1 : 0;
    const qsizetype point = number.contains('.') ? number.indexOf('.') : number.size();
    for (qsizetype at = point - 3; at > first; at -= 3)
        number.insert(at, ',');
    return number;
}

/// A year of two digits is the latest such year that is not more than 20 years ahead.
int fullYear(int twoDigits) {
    const int latest = tables::Date::today().year() + 20;
    return latest - (latest - twoDigits) % 100;
}

std::optional<Value> parseDate(const QString& text, bool strict) {
    const QStringList parts = QString(text).remove(' ').split('/');
    const qsizetype digits = parts.join("").size();
    if (digits == 0)
        return tables::Date();
    if (parts.size() != 3 || (strict && digits != 8) || (parts[2].size() != 2 && parts[2].size() != 4))
        return std::nullopt;
    const int year = parts[2].size() == 2 ? fullYear(parts[2].toInt()) : parts[2].toInt();
    if (const auto date = tables::Date::checked(year, parts[0].toInt(), parts[1].toInt()))
        return *date;
    return std::nullopt;
}

} // namespace

Mask::Mask(const tables::Field& field) {
    const QString text = qt(field.mask);
    if (field.holdsNumber()) {
        kind = Kind::Number;
        grouped = text.contains(',');
        width = text.isEmpty() ? wholePlaces(field) : int(text.section('.', 0, 0).count('9'));
        decimals = text.isEmpty() ? field.decimals : int(text.section('.', 1).count('9'));
        if (field.width > 0)
            width = std::min(width, wholePlaces(field));
    } else if (field.type == FieldType::Date || field.type == FieldType::DateTime) {
        kind = Kind::Date;
        pattern = "99/99/9999";
    } else if (field.type == FieldType::Logical) {
        kind = Kind::Logical;
        width = 1;
        upper = true;
    } else if (text.contains('9')) {
        kind = Kind::Pattern;
        pattern = text;
    } else if (field.type != FieldType::Memo) {
        upper = text.contains('!');
        width = text.isEmpty() ? field.width : int(text.size());
        if (field.width > 0)
            width = std::min(width, field.width);
    }
}

QString Mask::display(const Value& value) const {
    const QString text = qt(value.display(decimals));
    return grouped ? withGrouping(text) : text;
}

std::optional<Value> Mask::parse(const QString& text, bool strict) const {
    switch (kind) {
    case Kind::Number:
        return tables::val(QString(text).remove(',').toStdString());
    case Kind::Date:
        return parseDate(text, strict);
    case Kind::Logical:
        return text == "T" || text == "Y";
    case Kind::Pattern:
        return std::ranges::any_of(text, [](QChar c) { return c.isDigit(); }) ? text.toStdString() : "";
    case Kind::Text:
        break;
    }
    return width > 0 ? tables::padRight(text.toStdString(), width) : text.toStdString();
}

int Mask::displayWidth() const {
    if (kind == Kind::Number)
        return width + (grouped ? (width - 1) / 3 : 0) + (decimals > 0 ? decimals + 1 : 0);
    return pattern.isEmpty() ? width : int(pattern.size());
}

} // namespace forms
