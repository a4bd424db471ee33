// Go > Set Filter: one condition at a time, made of a field, a comparison and a typed value.

#include "platform/forms/controls/mask.hpp"
#include "platform/forms/qt_text.hpp"
#include "platform/tables/text.hpp"
#include "shell/framework/commands/navigation.hpp"
#include "shell/framework/dialog.hpp"

#include <algorithm>
#include <array>

using tables::FieldType;
using tables::Filter;
using tables::Value;

namespace shell {
namespace {

struct Comparison {
    const char* words;
    const char* sign; ///< null for the beginning of a text
};

// The dialog returns the position of the chosen words, which is used as an index here, so words
// and signs must stay paired.
constexpr std::array<Comparison, 7> comparisons{{
    {"is", "="},
    {"is not", "<>"},
    {"begins with", nullptr},
    {"is less than", "<"},
    {"is at most", "<="},
    {"is greater than", ">"},
    {"is at least", ">="},
}};

// In the order of the buttons passed to dialog.ask, whose positions are compared with these
// values.
enum Answer { Set, Narrow, ShowAll };

// Gives nothing if the text cannot be read as a value of the field. For a number, commas are
// dropped first: "1,250" becomes 1250, while "12x" or an empty box gives nothing. Other types are
// read by the field's own mask.
std::optional<Value> valueFor(const tables::Field& field, const std::string& typed) {
    if (!field.holdsNumber())
        return forms::Mask(field).parse(forms::qt(typed).trimmed().toUpper());
    bool isNumber = false;
    const double number = forms::qt(typed).remove(',').toDouble(&isNumber);
    return isNumber ? std::optional<Value>(number) : std::nullopt;
}

/// Nothing when the comparison or the value does not suit the field. Letter case does not count.
std::optional<Filter> conditionOn(const tables::Field& field, Comparison comparison,
                                  const std::string& typed) {
    // Both sides are put in capitals, so that case does not count. For a field city, "begins with"
    // and the typed text new give LEFT(UPPER(city),3) = ? with the value NEW. The typed text is
    // passed as a value, so a quote in it is not read as part of the expression.
    if (field.type == FieldType::Character) {
        const std::string text = "UPPER(" + field.name + ")";
        const std::string start = "LEFT(" + text + "," + std::to_string(tables::length(typed)) + ")";
        return Filter(comparison.sign ? text + ' ' + comparison.sign + " ?" : start + " = ?",
                      {tables::upper(typed)});
    }
    const std::optional<Value> value = valueFor(field, typed);
    // "begins with" has no sign and so suits character fields only.
    if (!value || !comparison.sign)
        return std::nullopt;
    return Filter(field.name + ' ' + comparison.sign + " ?", {*value});
}

/// False, with the table as it was, when no record passes.
bool apply(tables::Cursor& table, const Filter& filter) {
    const Filter before = table.filter();
    const tables::RecordNumber record = table.recordNumber();
    table.setFilter(filter);
    // The current record passes the new filter, so the user stays on it instead of being sent to
    // the top.
    if (!table.eof() && table.visible())
        return true;
    table.goTop();
    // An empty filter is accepted even at end of file, so showing all records works on an empty
    // table too.
    if (!table.eof() || filter.empty())
        return true;
    // The old filter goes back before the record, so that the move is made under the filter the
    // record was reached with.
    table.setFilter(before);
    table.goTo(record);
    return false;
}

std::vector<std::string> comparableFields(const tables::Cursor& table) {
    std::vector<std::string> names;
    // Memo and date-time fields are not offered for comparison.
    for (const auto& [name, value] : table.row())
        if (const FieldType type = table.field(name).type;
            type != FieldType::Memo && type != FieldType::DateTime)
            names.push_back(name);
    return names;
}

std::string describe(const Filter& filter) {
    constexpr std::size_t longest = 80;
    const std::string text = filter.text();
    if (text.empty())
        return "All records are shown.";
    // Cuts by characters and adds dots only if something was cut: a text of 80 stays whole, one of
    // 81 shows its first 80.
    return "Shown now: " + tables::left(text, longest) + (tables::length(text) > longest ? "..." : "");
}

} // namespace

void setFilter(const Navigated& at) {
    const std::vector<std::string> fields = comparableFields(at.table);
    std::vector<std::string> words(comparisons.size());
    std::ranges::transform(comparisons, words.begin(), &Comparison::words);

    Dialog dialog(at.call, "Set Filter");
    const auto applies = [&](int answer) {
        // Answered before the boxes are read, so an unsuitable value does not get in the way of
        // showing all records.
        if (answer == ShowAll)
            return apply(at.table, {});
        const tables::Field& field = at.table.field(dialog.workspace().text("field"));
        const auto condition = conditionOn(field, comparisons.at(dialog.chosen("comparison", words)),
                                           dialog.workspace().text("value"));
        // Adding starts from the filter in force and setting from an empty one; the new condition
        // is then joined to it.
        Filter filter = answer == Narrow ? at.table.filter() : Filter();
        if (condition && apply(at.table, filter &= *condition))
            return true;
        // If there is a condition, apply() found no record and has already restored the table;
        // otherwise the table was not touched.
        dialog.prompts().tell(condition ? "No record passes this filter"
                                        : "That comparison or value does not suit the field " + field.name);
        return false;
    };
    // Proposes the field the user came from. If it is not in the list, the search ends at the
    // size, and the remainder turns that into the first field: 6 % 6 = 0, while a field found at 2
    // stays 2.
    const std::size_t offered = (std::ranges::find(fields, at.field) - fields.begin()) % fields.size();
    const forms::Item body = forms::column(
        forms::group("Show the records where", dialog.choice("field", "Field", fields, offered),
                     dialog.choice("comparison", "Comparison", words), dialog.box("value", "Value").wide()),
        forms::note(describe(at.table.filter())));
    dialog.ask(body, {"&Set Filter", "&Add to Filter", "Show A&ll"}, applies);
}

} // namespace shell
