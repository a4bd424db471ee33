/*
 * Turns the fixed-width bytes of a record into typed values and back. Reading cuts a column out of
 * the bytes, makes a double of it in `RecordView::number`, and gives it its type in `fromNumber`;
 * text and memos go round the number. Writing goes through `trySet`, which checks the type, has
 * `encode` build the field's bytes, and puts them in place. A memo takes a longer way: it waits in
 * `newMemos`, where reads find it first, until `storeMemos` hands it to the writer and puts its
 * block number into the record.
 */
#include "platform/tables/storage/record.hpp"

#include "platform/tables/code_page.hpp"
#include "platform/tables/files/bytes.hpp"
#include "platform/tables/text.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

namespace tables {
namespace {

constexpr double millisecondsPerDay = 86'400'000;
constexpr double currencyUnits = 10'000;

// `from_chars` takes no leading blanks, hence the trim, but it does read an exponent, so "1.5E+3"
// gives 1500. What it refuses, such as blanks alone or a leading plus sign, is left to `val`.
double floatFrom(std::string_view text) {
    text = codepage::trimLeft(text);
    double number = 0;
    return std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc() ? number
                                                                                             : val(text);
}

// "20240315" is read as one number and split: 20240315 / 10000 is 2024, / 100 % 100 is 3, and %
// 100 is 15. Blanks leave the number 0, and parts that `Date::checked` refuses give a default
// `Date`.
Date dateFrom(std::string_view digits) {
    int number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return Date::checked(number / 10000, number / 100 % 100, number % 100).value_or(Date());
}

std::string binary(std::uint64_t number, std::size_t width) {
    std::string bytes(width, '\0');
    putLittleEndian(bytes, 0, width, number);
    return bytes;
}

std::optional<std::string> wholeNumber(double number, std::size_t width) {
    const double limit = std::ldexp(1, static_cast<int>(width) * 8 - 1);
    number = roundTo(number, 0);
    // The upper bound is exclusive because the limit itself is one too many: for 4 bytes it is
    // 2147483648, and 2147483647 still fits. The bound also keeps the cast to a signed integer
    // defined, and that cast must come before the unsigned one, since a negative double has no
    // defined unsigned value.
    if (number >= -limit && number < limit)
        return binary(static_cast<std::uint64_t>(static_cast<std::int64_t>(number)), width);
    return std::nullopt;
}

/// The bytes of any field but a memo, or nothing for a number that does not fit.
std::optional<std::string> encode(const Column& column, const Value& value) {
    switch (column.field.type) {
    case FieldType::Character: {
        std::string bytes = toCodePage(value.text());
        // Pads short text with blanks and cuts long text to the width, so text is never refused as
        // a number may be.
        bytes.resize(column.width(), ' ');
        return bytes;
    }
    case FieldType::Date:
        return value.date().digits();
    case FieldType::DateTime: {
        // A date field also takes a DateTime and the other way round, as `trySet` allows, so a
        // plain date is widened here first.
        const DateTime moment = value.type() == Value::Type::Date ? DateTime{value.date()} : value.dateTime();
        return binary(moment.date.julian(), 4) + binary(moment.milliseconds, 4);
    }
    case FieldType::Logical:
        return value.logical() ? "T" : "F";
    case FieldType::Integer:
        return wholeNumber(value.number(), 4);
    case FieldType::Currency:
        // Stored as a whole count of ten-thousandths: 12.34 becomes 123400.
        return wholeNumber(value.number() * currencyUnits, 8);
    case FieldType::Double:
        return binary(std::bit_cast<std::uint64_t>(value.number()), 8);
    default: {
        std::string text = str(value.number(), column.field.width, column.field.decimals);
        // A leading asterisk is how `str` shows a number that its width cannot hold, and is passed
        // on as a refusal.
        return text.front() == '*' ? std::nullopt : std::optional(std::move(text));
    }
    }
}

bool isDay(Value::Type type) {
    return type == Value::Type::Date || type == Value::Type::DateTime;
}

Value::Type typeOf(const Column& column) {
    if (const auto type = column.valueType())
        return *type;
    throw Error("The field " + column.field.name + " is of a type that this program does not use.");
}

} // namespace

Memo RecordView::memo(const Column& column) const {
    // A memo set but not yet stored is found here first, since the record's bytes still hold the
    // old pointer. `memoFile` is touched only for a block other than 0, so it may be null where
    // there is none to read.
    if (newMemos)
        if (const auto found = newMemos->find(column.offset); found != newMemos->end())
            return found->second;
    const std::uint64_t block = memoPointer(column, bytes);
    return block == 0 ? Memo() : memoFile->read(block);
}

double RecordView::number(const Column& column) const {
    const std::string_view held = column.in(bytes);
    switch (column.field.type) {
    case FieldType::Numeric:
        return val(held);
    case FieldType::Float:
        return floatFrom(held);
    case FieldType::Date:
        return dateFrom(held).julian();
    case FieldType::Logical:
        // Whatever is not one of these four letters, a blank included, reads as false.
        return std::string_view("TtYy").find(held.front()) != std::string_view::npos ? 1 : 0;
    case FieldType::Integer:
        // The cast to 32 bits brings the sign back: four bytes of FF are 4294967295 unsigned and
        // become -1.
        return static_cast<std::int32_t>(littleEndian(held, 0, 4));
    case FieldType::Currency:
        return static_cast<double>(static_cast<std::int64_t>(littleEndian(held, 0, 8))) / currencyUnits;
    case FieldType::Double:
        return std::bit_cast<double>(littleEndian(held, 0, 8));
    default:
        // The layout that `encode` writes for a DateTime: the Julian day, then the milliseconds.
        // 21,600,000 of them add 0.25 to the day.
        return static_cast<double>(littleEndian(held, 0, 4)) +
               static_cast<double>(littleEndian(held, 4, 4)) / millisecondsPerDay;
    }
}

Value RecordView::value(const Column& column) const {
    if (column.field.type == FieldType::Character)
        return fromCodePage(column.in(bytes));
    if (column.field.type == FieldType::Memo)
        return fromCodePage(memo(column).bytes);
    const Value::Type type = typeOf(column);
    return fromNumber(number(column), type);
}

bool Record::trySet(const Column& column, const Value& value) {
    // Checked before anything is written, so a throw leaves the record as it was.
    if (const Value::Type type = typeOf(column);
        type != value.type() && !(isDay(type) && isDay(value.type())))
        throw Error("The value \"" + value.display() + "\" is not of the type of the field " +
                    column.field.name + ".");
    if (column.field.type == FieldType::Memo) {
        // Replaces a memo set earlier for the same column. The pointer in `bytes` stays as it is
        // until `storeMemos`.
        newMemos[column.offset] = {toCodePage(value.text())};
        return true;
    }
    const std::optional<std::string> encoded = encode(column, value);
    if (encoded)
        bytes.replace(column.offset, column.width(), *encoded);
    return encoded.has_value();
}

void Record::set(const Column& column, const Value& value) {
    if (!trySet(column, value))
        throw tooWide(column, value);
}

void Record::storeMemos(const Layout& layout, MemoWriter& writer) {
    for (const auto& [offset, memo] : newMemos) {
        // The search needs columns in the order of their offsets. Its result is used unchecked, so
        // `layout` must be the one whose columns were given to `trySet`.
        const Column& column = *std::ranges::lower_bound(layout.columns(), offset, {}, &Column::offset);
        // An empty memo takes no room in the memo file; its pointer is 0, which reads back as an
        // empty memo.
        setMemoPointer(column, bytes, memo.bytes.empty() ? 0 : writer.add(memo));
    }
    newMemos.clear();
}

Error tooWide(const Column& column, const Value& value) {
    return Error{"The number " + value.display(column.field.decimals) + " is too large for the field " +
                 column.field.name + "."};
}

std::uint64_t memoPointer(const Column& column, std::string_view record) {
    const std::string_view held = column.in(record);
    // A pointer of four bytes is binary. Four blanks mean no memo and need their own test, as they
    // would otherwise read as block 538976288.
    if (held.size() == 4)
        return held == "    " ? 0 : littleEndian(held, 0, 4);
    // Digits with blanks around them, as every writer leaves them, or only blanks or zeros for none; anything
    // else is damage of the record.
    std::size_t at = held.find_first_not_of(' ');
    if (at == std::string_view::npos || held.find_first_not_of('\0') == std::string_view::npos)
        return 0;
    // A minus sign is stepped over and does not count: "-12" gives block 12.
    at += held[at] == '-' ? 1 : 0;
    std::uint64_t block = 0;
    const std::size_t first = at;
    for (; at < held.size() && held[at] >= '0' && held[at] <= '9'; ++at)
        block = block * 10 + static_cast<std::uint64_t>(held[at] - '0');
    // Without a digit, or with something other than blanks after the digits, as in "12x", there is
    // no usable block number.
    if (at == first || held.find_first_not_of(' ', at) != std::string_view::npos)
        return unreadablePointer;
    return block;
}

// Block 0 becomes four zero bytes or ten blanks, both of which `memoPointer` reads as no memo.
// Block 123 in the wide form is seven blanks and the digits.
void setMemoPointer(const Column& column, std::string& record, std::uint64_t block) {
    if (column.width() == 4)
        putLittleEndian(record, column.offset, 4, block);
    else
        record.replace(column.offset, 10, padLeft(block == 0 ? "" : std::to_string(block), 10));
}

double asNumber(const Value& value) {
    switch (value.type()) {
    case Value::Type::Date:
        return value.date().julian();
    case Value::Type::DateTime:
        return value.date().julian() + value.dateTime().milliseconds / millisecondsPerDay;
    case Value::Type::Logical:
        return value.logical() ? 1 : 0;
    default:
        return value.number();
    }
}

Value fromNumber(double number, Value::Type type) {
    if (type == Value::Type::Logical)
        return number != 0;
    if (!isDay(type))
        return number;
    // The bounds come before the cast, which is undefined for a double outside the range of the
    // integer. The cast drops the fraction, which is the time of day.
    const Date day =
        number > 0 && number < 1e9 ? Date::fromJulian(static_cast<std::int32_t>(number)) : Date();
    if (type == Value::Type::Date)
        return day;
    // 2460000.25 leaves 0.25 of a day, or 21,600,000 milliseconds. The result is rounded, since
    // most times have no exact fraction in a double.
    const double time = day.empty() ? 0 : (number - day.julian()) * millisecondsPerDay;
    return DateTime{day, static_cast<std::int32_t>(std::lround(time))};
}

} // namespace tables
