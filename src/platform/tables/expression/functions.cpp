/*
 * Turns a call to a named function into a compiled term. `functionCall` looks the name up in a
 * table, checks how many arguments there are and passes them to a maker, which moves the closures
 * out of the arguments and wraps them in a new one to be run for a record. Types and widths are
 * thus settled before a record is read. A closure that builds new bytes keeps them in a string of
 * its own and returns a view of it, so a result lasts only until that closure's next call.
 */
#include "platform/tables/code_page.hpp"
#include "platform/tables/expression/term.hpp"
#include "platform/tables/text.hpp"

#include <algorithm>
#include <array>

namespace tables {
namespace {

using Type = Value::Type;
using Arguments = std::vector<Term>;

// Also serves as the count when SUBSTR is given no length, which then means the rest of the text.
constexpr double longestText = 65535;

std::size_t asCount(double number) {
    // The test fails for NaN as well as for zero and negative numbers, so all of these count as 0.
    // The cap comes before the cast, because casting a double too large for the type is undefined.
    // 2.9 gives 2, and 70000 gives 65535.
    return number > 0 ? static_cast<std::size_t>(std::min(number, longestText)) : 0;
}

/// An argument that counts characters.
struct Count {
    // Moves the argument out of the vector, so a caller that needs its other properties reads them
    // first. `missing` is the count when the call leaves the argument out.
    Count(Arguments& arguments, std::size_t at, double missing = 0) {
        Term term = at < arguments.size() ? std::move(arguments[at]) : constantTerm(missing);
        requireType(term, Type::Number);
        if (term.constant)
            fixed = asCount(*term.constant);
        // A constant count bounds the result's width exactly; one that varies by record can only
        // give the general bound.
        most = fixed.value_or(Term::anyWidth);
        number = std::move(term.number);
    }
    std::size_t operator()(const RecordView& record) const {
        return fixed ? *fixed : asCount(number(record));
    }

    Term::Number number;
    std::optional<std::size_t> fixed; ///< when it is a constant, as most are
    std::size_t most = 0;
};

// The check comes before the move because a term of another type has an empty `text`, which would
// throw only once it was called for a record.
Term::Text textOf(Term& term) {
    requireType(term, Type::Text);
    return std::move(term.text);
}

/// A function that gives a part of its first argument.
template <class Cut>
Term partOf(Term& whole, std::size_t most, Cut cut) {
    // `cut` returns a view into the bytes that `text` gave, so nothing is copied. It gets the
    // record too, since a count may depend on it.
    return textTerm(std::min(whole.width, most),
                    [text = textOf(whole), cut = std::move(cut)](const RecordView& record) {
                        return cut(text(record), record);
                    });
}

template <bool Leading, bool Trailing>
Term trimmed(Arguments& arguments) {
    // The width stays the argument's own, as some record's text may have no blanks to trim.
    return partOf(arguments[0], arguments[0].width, [](std::string_view text, const RecordView&) {
        text = Leading ? codepage::trimLeft(text) : text;
        return Trailing ? codepage::trimRight(text) : text;
    });
}

Term leftPart(Arguments& arguments) {
    const Count count(arguments, 1);
    return partOf(arguments[0], count.most, [count](std::string_view text, const RecordView& record) {
        return text.substr(0, count(record));
    });
}

Term rightPart(Arguments& arguments) {
    const Count count(arguments, 1);
    return partOf(arguments[0], count.most, [count](std::string_view text, const RecordView& record) {
        // Without the inner minimum the unsigned subtraction would wrap for a text shorter than
        // the count. For "abc" and 5 it is 3 - 3, which gives the whole text.
        return text.substr(text.size() - std::min(text.size(), count(record)));
    });
}

Term middlePart(Arguments& arguments) {
    // A constant start narrows the result: for a text of width 10, SUBSTR(text, 4, 20) skips 3 and
    // leaves 7, the smaller of 7 and 20. A start that varies skips nothing here, since it may be 1
    // for some record.
    const std::size_t skipped = arguments[1].constant ? asCount(*arguments[1].constant - 1) : 0;
    const std::size_t rest = arguments[0].width - std::min(arguments[0].width, skipped);
    const Count start(arguments, 1);
    const Count count(arguments, 2, longestText);
    return partOf(arguments[0], std::min(rest, count.most),
                  [start, count](std::string_view text, const RecordView& record) {
                      // Positions count from 1, and a start of 0 or less is read as 1, which also
                      // keeps the subtraction from wrapping.
                      const std::size_t first = std::max<std::size_t>(start(record), 1) - 1;
                      // `substr` throws for a start past the end, so the start is held to the
                      // text's size and the result is then empty.
                      return text.substr(std::min(first, text.size()), count(record));
                  });
}

template <char (*Change)(char)>
Term inCase(Arguments& arguments) {
    requireType(arguments[0], Type::Text);
    return withText(arguments[0], [&](auto text) {
        return textTerm(arguments[0].width,
                        [text = std::move(text),
                         changed = std::string()](const RecordView& record) mutable -> std::string_view {
                            const std::string_view original = text(record);
                            // `Change` maps one byte to one byte, so the length and the width stay
                            // as they were.
                            changed.resize(original.size());
                            std::ranges::transform(original, changed.begin(), Change);
                            return changed;
                        });
    });
}

/// The padding functions take a number too, as it would be displayed.
Term::Text displayed(Term& term) {
    if (term.isText())
        return textOf(term);
    // Only a bare field knows its decimals; a computed number is displayed with none.
    const int decimals = term.column ? term.column->field.decimals : 0;
    return [number = std::move(term.number), type = term.type, decimals,
            text = std::string()](const RecordView& record) mutable -> std::string_view {
        return text = fromNumber(number(record), type).display(decimals);
    };
}

template <bool OnTheLeft>
Term padded(Arguments& arguments) {
    const Count count(arguments, 1);
    Term fill = arguments.size() > 2 ? std::move(arguments[2]) : constantTerm(" ");
    return textTerm(count.most,
                    [text = displayed(arguments[0]), count, fill = textOf(fill),
                     result = std::string()](const RecordView& record) mutable -> std::string_view {
                        const std::size_t width = count(record);
                        const std::string_view filler = fill(record);
                        // Cutting first keeps the subtraction below from wrapping. A text that is
                        // too long loses its end on either side of padding: "12345" to 3 gives
                        // "123", while "42" to 5 with "0" on the left gives "00042".
                        result = text(record).substr(0, width);
                        return result.insert(OnTheLeft ? 0 : result.size(), width - result.size(),
                                             filler.empty() ? ' ' : filler[0]);
                    });
}

/// Whether a numeric field's bytes are just what STR would make of them, given the field's own width and
/// decimals. Most keys hold such a call, and so are spared reading and writing the number.
bool isPlainNumber(std::string_view held, std::size_t decimals) {
    const auto allDigits = [](std::string_view text) {
        return std::ranges::all_of(text, [](char letter) { return letter >= '0' && letter <= '9'; });
    };
    // With two decimals, "  12.50" is trimmed to "12.50", `fraction` is 3 with the point, and
    // `whole` is "12". A sign, a needless leading zero as in "007", or a missing whole part as in
    // ".50" gives false, which merely sends the caller to `str`.
    held = codepage::trimLeft(held);
    const std::size_t fraction = decimals == 0 ? 0 : decimals + 1;
    if (held.size() <= fraction || held.size() > 14)
        return false;
    const std::string_view whole = held.substr(0, held.size() - fraction);
    return allDigits(whole) && (whole.size() == 1 || whole.front() != '0') &&
           (fraction == 0 || (held[whole.size()] == '.' && allDigits(held.substr(whole.size() + 1))));
}

Term numberAsText(Arguments& arguments) {
    requireType(arguments[0], Type::Number);
    const Count width(arguments, 1, 10);
    const Count decimals(arguments, 2);
    const Column* column = arguments[0].column;
    // The bytes of other field types are not taken as digits, so they go through the number.
    if (column && column->field.type != FieldType::Numeric)
        column = nullptr;
    return textTerm(width.most,
                    [number = std::move(arguments[0].number), column, width, decimals,
                     text = std::string()](const RecordView& record) mutable -> std::string_view {
                        // Both the width and the decimals asked for must match the field's text,
                        // and either may vary by record. The bytes are returned with their leading
                        // blanks, as they already fill the width.
                        if (column && column->width() == width(record) &&
                            isPlainNumber(column->in(record.bytes), decimals(record)))
                            return column->in(record.bytes);
                        return text = str(number(record), static_cast<int>(width(record)),
                                          static_cast<int>(decimals(record)));
                    });
}

Term dateAsDigits(Arguments& arguments) {
    // Lets a date with a time through as well; for any other type `requireType` throws.
    if (!arguments[0].isDay())
        requireType(arguments[0], Type::Date);
    return textTerm(8,
                    [day = std::move(arguments[0].number),
                     text = std::string()](const RecordView& record) mutable -> std::string_view {
                        return text = fromNumber(day(record), Type::Date).date().digits();
                    });
}

Term textAsNumber(Arguments& arguments) {
    return numberTerm(Type::Number,
                      [text = textOf(arguments[0])](const RecordView& record) { return val(text(record)); });
}

Term choice(Arguments& arguments) {
    Term& yes = arguments[1];
    Term& no = arguments[2];
    requireType(arguments[0], Type::Logical);
    // The type of the result must be known before the test is run, so both outcomes need the same
    // one.
    requireType(no, yes.type);
    // Moves the test into the closure, so it may be called only once; the conditional below runs
    // just one of its calls. For each record only the chosen outcome is evaluated.
    const auto choose = [&](auto& first, auto& second) {
        return [test = std::move(arguments[0].number), a = std::move(first), b = std::move(second)](
                   const RecordView& record) { return test(record) != 0 ? a(record) : b(record); };
    };
    return yes.isText() ? textTerm(std::max(yes.width, no.width), choose(yes.text, no.text))
                        : numberTerm(yes.type, choose(yes.number, no.number));
}

Term isEmpty(Arguments& arguments) {
    // Accepts every type: whatever is not a text is empty when its number is 0, and so is a false
    // condition.
    return numberTerm(Type::Logical, [term = std::move(arguments[0])](const RecordView& record) -> double {
        return term.isText() ? isBlank(term.text(record)) : term.number(record) == 0;
    });
}

Term isDeleted(Arguments&) {
    return numberTerm(Type::Logical, [](const RecordView& record) -> double { return record.deleted(); });
}

struct Function {
    std::string_view name;
    std::size_t fewest;
    std::size_t most;
    Term (*make)(Arguments&);
};

// `fewest` must cover each argument that the maker indexes without looking at the size. The search
// is linear and exact, so the order is free but names must be in upper case.
constexpr std::array functions{
    Function{"ALLTRIM", 1, 1, trimmed<true, true>},
    Function{"DELETED", 0, 0, isDeleted},
    Function{"DTOS", 1, 1, dateAsDigits},
    Function{"EMPTY", 1, 1, isEmpty},
    Function{"IIF", 3, 3, choice},
    Function{"LEFT", 2, 2, leftPart},
    Function{"LOWER", 1, 1, inCase<codepage::lower>},
    Function{"LTRIM", 1, 1, trimmed<true, false>},
    Function{"PADL", 2, 3, padded<true>},
    Function{"PADR", 2, 3, padded<false>},
    Function{"RIGHT", 2, 2, rightPart},
    Function{"RTRIM", 1, 1, trimmed<false, true>},
    Function{"STR", 1, 3, numberAsText},
    Function{"SUBSTR", 2, 3, middlePart},
    Function{"TRIM", 1, 1, trimmed<false, true>},
    Function{"UPPER", 1, 1, inCase<codepage::upper>},
    Function{"VAL", 1, 1, textAsNumber},
};

} // namespace

Term functionCall(std::string_view name, std::vector<Term> arguments) {
    const auto function = std::ranges::find(functions, name, &Function::name);
    if (function == functions.end())
        throw Error("there is no function " + std::string(name));
    // Must come before `make`, since the makers index the required arguments unchecked.
    if (arguments.size() < function->fewest || arguments.size() > function->most)
        throw Error(std::string(name) + " has the wrong number of arguments");
    return function->make(arguments);
}

} // namespace tables
