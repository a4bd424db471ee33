/*
 * Opens the windows of an office with sample records one after another and expects the error log
 * to stay empty. The tests take the bars that are live without a form, those that become live with
 * one, and the forms that no menu opens. Each step ends by closing everything and reading the log,
 * so a failure is reported under the bar or form that caused it.
 */
#include "handling/whole_office.hpp"
#include "office/sample_county.hpp"

#include <QApplication>

#include <set>

using testing::IsEmpty;

namespace {

class EveryWindowTest : public support::WholeOfficeTest {
protected:
    EveryWindowTest() { office::addSampleCounty(30); }

    bool somethingIsOpen() const {
        // The main window is itself a visible top-level widget, so only a count above one means
        // that another window is open.
        return application.desktop().activeForm() || !clerk.interruption().empty() ||
               std::ranges::count_if(QApplication::topLevelWidgets(), &QWidget::isVisible) > 1;
    }

    // Before each bar, or Purge Log could hide what went before it.
    void closeAndCheckTheLog() {
        // Closing comes first, so that failures on the way out are in the log when it is read.
        closeEverything();
        EXPECT_THAT(loggedFailures(), IsEmpty());
    }
};

TEST_F(EveryWindowTest, EveryBarRunsWithoutAFailure) {
    const std::set<std::string> opensWindows{"Data Entry", "Maintenance", "Reports", "Help"};
    const std::vector<MenuPath> bars = liveBars();
    // Without a bar known to be live, an empty list would let the loop pass with nothing tried.
    ASSERT_THAT(bars, testing::Contains(MenuPath{"System", "Index Data Files"}));
    for (const MenuPath& bar : bars) {
        SCOPED_TRACE(bar.back());
        clerk.menu(bar);
        // Only bars under the listed pads must bring something up; others may do their work
        // without a window.
        EXPECT_TRUE(somethingIsOpen() || !opensWindows.contains(bar.front()));
        closeAndCheckTheLog();
    }
}

TEST_F(EveryWindowTest, EveryBarThatNeedsAFormRunsWithoutAFailure) {
    const std::vector<MenuPath> always = liveBars();
    const auto editTownship = [this](bool editing) {
        open("vttown");
        if (editing)
            clerk.press("Ctrl+E");
    };
    // The bars are collected separately for viewing and for editing, as the mode may change which
    // are live.
    for (const bool editing : {false, true}) {
        editTownship(editing);
        std::vector<MenuPath> bars = liveBars();
        closeEverything();
        // What remains are the bars that were dimmed while no form was open.
        std::erase_if(bars, [&](const MenuPath& bar) { return std::ranges::count(always, bar) > 0; });
        ASSERT_THAT(bars, testing::Contains(MenuPath{"File", "Close"}));
        for (const MenuPath& bar : bars) {
            SCOPED_TRACE(bar.back());
            editTownship(editing);
            clerk.menu(bar);
            closeAndCheckTheLog();
        }
    }
}

TEST_F(EveryWindowTest, EveryFormThatNoMenuOpensComesUpWithoutAFailure) {
    for (const HiddenForm& form : hiddenForms()) {
        SCOPED_TRACE(form.program);
        openHidden(form);
        EXPECT_TRUE(somethingIsOpen());
        closeAndCheckTheLog();
    }
}

} // namespace
