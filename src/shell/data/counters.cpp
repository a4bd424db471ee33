/*
 * Draws the next number from a counter table and writes it back while the record is locked.
 * assignNumber limits the counter to what its target can hold and calls drawNumber, which runs
 * increment inside withCounter; increment leaves the arithmetic to nextNumber or numberAfter. A
 * refusal travels back as a Draw with its text, and assignNumber is where the user gets to see it.
 * The counter is written only after the checks in increment have passed.
 */
#include "shell/data/counters.hpp"

#include "platform/tables/files/failures.hpp"
#include "platform/tables/text.hpp"
#include "shell/data/data_folder.hpp"

namespace shell {
namespace {

bool allDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

Draw refuse(const std::string& table, const std::string& reason) {
    return {.refusal = "No number can be assigned: the counter " + table + " " + reason};
}

} // namespace

// Blanks around the digits are accepted, blanks between them are not. The result is as wide as the
// counter without its trailing blanks.
std::optional<std::string> nextNumber(std::string_view counter) {
    if (!allDigits(tables::trim(counter)))
        return std::nullopt;
    // Digit by digit, because twenty digits are more than any number type holds.
    std::string next = tables::trimRight(counter);
    // The carry runs from the right: in " 199" both nines turn to 0 and the 1 becomes 2, giving "
    // 200". A blank that the carry reaches counts as 0 and becomes 1.
    for (auto digit = next.rbegin(); digit != next.rend(); ++digit) {
        if (*digit != '9') {
            *digit = *digit == ' ' ? '1' : static_cast<char>(*digit + 1);
            return next;
        }
        *digit = '0';
    }
    // Only nines, as in "999", leave no place for the carry.
    return std::nullopt;
}

std::optional<std::string> numberAfter(std::string_view counter) {
    const std::string kept = tables::trim(counter);
    const std::size_t width = tables::length(tables::trimRight(counter));
    std::string next = std::to_string(static_cast<long long>(tables::val(kept)) + 1);
    if (width > 0 && next.size() > width)
        return std::nullopt;
    // Zeros come first, then blanks: "  12A" has 3 characters in a width of 5, so 13 becomes "013"
    // and then "  013".
    next.insert(0, std::max(next.size(), tables::length(kept)) - next.size(), '0');
    return std::string(std::max(next.size(), width) - next.size(), ' ') + next;
}

Draw withCounter(const tables::Workspace& workspace, const std::string& table,
                 const std::function<Draw(tables::Cursor&)>& advance) {
    if (!tableExists(workspace, table))
        return refuse(table, "is not in the data folder");
    // A counter whose record is out of sight or cannot be changed hands out nothing, and says why.
    try {
        tables::Cursor record = openTable(workspace, table);
        if (const std::vector<tables::Finding> findings = record.findings(); !findings.empty())
            return refuse(table, "is damaged.\n\n" + tables::sayFindings(findings));
        if (record.eof())
            return refuse(table, "has no record");
        // The lock has to come before advance reads the number, or two stations could read the
        // same one.
        if (!record.lock())
            return refuse(table, "is locked by another user");
        return advance(record);
    } catch (const tables::Damaged& damage) {
        // Such as a record that nothing here can read back, found only as it is read; it names its mend.
        return refuse(table, "is damaged.\n\n" + std::string(damage.what()));
    }
}

Draw increment(tables::Cursor& record, const Counter& counter) {
    const std::string last = record.text(counter.field);
    if (counter.isOff && counter.isOff(tables::val(last)))
        return {.switchedOff = true};
    const bool asDigits = allDigits(tables::trim(last));
    const std::optional<std::string> next =
        counter.goesOnFromAnyText && !asDigits ? numberAfter(last) : nextNumber(last);
    // nextNumber gives nothing for a blank counter either, so this test must precede the general
    // one for the refusal to say "is blank".
    if (tables::isBlank(last) && !counter.goesOnFromAnyText)
        return refuse(counter.table, "is blank");
    if (!next)
        return refuse(counter.table,
                      asDigits || counter.goesOnFromAnyText ? "is full" : "does not hold a number");
    // Leading blanks count here: "   42" is 5 wide.
    if (next->size() > counter.widest)
        return refuse(counter.table, "is wider than " + std::to_string(counter.widest) + " characters");
    record.set(counter.field, *next);
    return {*next};
}

Draw drawNumber(tables::Workspace& workspace, const Counter& counter) {
    Draw draw = withCounter(workspace, counter.table,
                            [&](tables::Cursor& record) { return increment(record, counter); });
    if (draw)
        workspace.settings().set("workwo", draw.number);
    return draw;
}

bool assignNumber(tables::Workspace& workspace, forms::Prompts& prompts, const Counter& counter,
                  const std::string& target) {
    // Reading the target first also keeps a missing one from using a number up.
    Counter fitting = counter;
    // The length of the target's present text is taken as its room. A number that is too long is
    // then refused in increment, before the counter is written.
    fitting.widest = std::min(counter.widest, tables::length(workspace.get(target).text()));
    const Draw draw = drawNumber(workspace, fitting);
    if (draw)
        workspace.set(target, draw.number);
    else if (!draw.switchedOff)
        prompts.tell(draw.refusal);
    return static_cast<bool>(draw);
}

} // namespace shell
