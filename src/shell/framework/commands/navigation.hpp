#pragma once

#include "shell/call.hpp"

namespace forms {
class Desktop;
}

// What the Go menu does to the table of the active form.
namespace shell {

struct Navigated {
    const Call& call;
    tables::Cursor& table;
    std::string field; ///< the one that the user is in; empty for none
};

using Navigation = std::function<void(const Navigated&)>;

bool mayNavigate(const forms::Desktop& desktop);
/// Stores what is being typed, lets `navigation` move the table, and has the form show the result.
void navigate(const Call& call, const Navigation& navigation);

void goTop(const Navigated& at);
void goBottom(const Navigated& at);
/// Stays on the last record.
void goNext(const Navigated& at);
void goPrevious(const Navigated& at);

// These ask first. When no record answers they say so, and leave the table as it was.

void goToRecord(const Navigated& at);
/// To the next record that holds a text, going round past the last. `sought` is offered, and updated.
void locate(const Navigated& at, std::string& sought);
void sortAscending(const Navigated& at);
void sortDescending(const Navigated& at);
void setFilter(const Navigated& at);

} // namespace shell
