#pragma once

#include "platform/forms/prompts.hpp"
#include "platform/tables/workspace.hpp"

#include <optional>

// The family's counters: one-record tables of the data folder. A counter's record stays locked from reading
// to writing, so no two stations draw the same number.
namespace shell {

/// A number, or why there is none. With a refusal the counter is unchanged.
struct [[nodiscard]] Draw {
    std::string number;
    std::string refusal;
    bool switchedOff = false; ///< no number, and nothing to say about it

    explicit operator bool() const { return refusal.empty() && !switchedOff; }
};

struct Counter {
    std::string table;
    std::string field;       ///< a text: the last number given out
    std::size_t widest = 20; ///< what the field that receives the number can hold
    /// For a counter that an office switches off by the value that it leaves in it.
    bool (*isOff)(double last) = nullptr;
    /// Whether a blank counter, or one that is not all digits, goes on from the number that it begins with
    /// (0 when none), as `numberAfter` counts; otherwise it is refused.
    bool goesOnFromAnyText = false;
};

/// The number incrementer: the successor in the counter's own width and leading zeros, so that "00041" gives
/// "00042" and " 99" gives "100". Nothing for a counter that is blank, full, or not all digits.
std::optional<std::string> nextNumber(std::string_view counter);

/// The successor of the number that a counter begins with (0 when none), right-aligned in the counter's width
/// with zeros up to its former count of characters: "W12" gives "001", "12A" gives "013" and a blank counter
/// "1". Nothing when that does not fit the width.
std::optional<std::string> numberAfter(std::string_view counter);

/// Runs `advance` on the locked record of a counter table. A missing, empty or locked one is refused.
Draw withCounter(const tables::Workspace& workspace, const std::string& table,
                 const std::function<Draw(tables::Cursor&)>& advance);

/// Advances a counter whose record is locked, with the number incrementer.
Draw increment(tables::Cursor& record, const Counter& counter);

/// Advances the counter, and leaves the number in `workwo` too.
Draw drawNumber(tables::Workspace& workspace, const Counter& counter);

/// Draws a number into the field "alias.field", or tells the user why not and returns false.
bool assignNumber(tables::Workspace& workspace, forms::Prompts& prompts, const Counter& counter,
                  const std::string& target);

} // namespace shell
