/*
 * Opens both date pickers on a target variable and closes the calendar in three ways: with Enter,
 * without a key, and with Esc. The target is then compared with the date expected for that way of
 * closing.
 */
#include "support/office/office_test.hpp"

#include <QApplication>

using tables::Date;

namespace {

using CalendarTest = support::OfficeTest;

TEST_F(CalendarTest, TheDateShownWhenTheDropDownClosesIsWrittenUnlessEscClosedIt) {
    const Date before(2001, 2, 3);
    const Date today = Date::today();
    const std::pair<std::string, Date> cases[]{
        {"Right Down Enter", Date::fromJulian(today.julian() + 8)},
        {"", today},
        {"Right Esc", before},
    };
    record("work", {{"done", before}});
    for (const auto& [picker, target] : {std::pair("getdate", "work.done"), {"getdate2", "dateb6"}}) {
        for (const auto& [keys, written] : cases) {
            SCOPED_TRACE(picker + (": " + keys));
            // The target is reset for each case, so a date written by the previous case cannot
            // pass for this one's result.
            workspace.set(target, before);
            application.settings().set("popfield1", target);
            popUp(picker, {});
            clerk.expectWindow("Select Date");
            clerk.waitUntil(QApplication::activePopupWidget);
            if (keys.empty())
                clerk.run([] { QApplication::activePopupWidget()->close(); });
            else
                clerk.press(keys);
            clerk.expectWindow("");
            EXPECT_EQ(workspace.get(target), written);
        }
    }
}

} // namespace
