/*
 * Checks the names by which parts of the whole catalog refer to each other, without opening a
 * window. Routes are followed down to their programs, and picker buttons to their twins.
 */
#include "program/whole_catalog.hpp"
#include "shell/catalog.hpp"

#include <gtest/gtest.h>

namespace {

// A route may branch into choices that are routes themselves, hence the recursion. An empty
// program name passes, but its choices are still followed.
void expectResolves(const shell::Catalog& catalog, const shell::Route& route) {
    EXPECT_TRUE(route.program.empty() || catalog.has(route.program)) << route.program;
    for (const shell::Route::Choice& choice : route.choices)
        expectResolves(catalog, choice.route);
}

TEST(NamesTest, EveryRowOfEveryDispatcherLeadsToAProgram) {
    const shell::Catalog catalog = program::wholeCatalog();
    // Without this, an empty catalog would pass, as the loop would check nothing.
    ASSERT_FALSE(catalog.dispatchers().empty());
    for (const auto& [name, dispatcher] : catalog.dispatchers()) {
        SCOPED_TRACE(name);
        for (const shell::Dispatcher::Row& row : dispatcher.rows)
            expectResolves(catalog, row.route);
    }
}

TEST(NamesTest, EveryTwinButtonLeadsToAPickerOverTheSameTable) {
    const shell::Catalog catalog = program::wholeCatalog();
    ASSERT_FALSE(catalog.pickers().empty());
    for (const auto& [name, picker] : catalog.pickers()) {
        for (const auto* strip : {&picker.sorts, &picker.buttons}) {
            for (const shell::PickerButton& button : *strip) {
                const auto twin = catalog.pickers().find(button.twin);
                // The order matters: a button without a twin passes at once, and the lookup is
                // compared with end() before it is dereferenced.
                EXPECT_TRUE(button.twin.empty() ||
                            (twin != catalog.pickers().end() && twin->second.table == picker.table))
                    << name << ": " << button.twin;
            }
        }
    }
}

} // namespace
