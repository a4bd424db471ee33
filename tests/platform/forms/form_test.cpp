/*
 * Builds forms from boxes, lists, groups, pages and grids over workspace variables, opens them on
 * a Desktop and works them through a simulated operator. Typing changes what a control shows, and
 * the value reaches the workspace when the control is left, so many tests compare the shown text
 * with the stored value. Tests of the layout shrink the window and check through Qt's visible
 * regions and mapped positions that the focused control stays in view. Code that may wait for the
 * user, such as desktop.tell(), runs inside clerk.run() so that the test can go on and answer it.
 */
#include "platform/forms/boxes.hpp"
#include "platform/forms/desktop/message_window.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/grid/grid.hpp"
#include "platform/forms/pages.hpp"
#include "platform/forms/qt_text.hpp"
#include "support/files/folder.hpp"
#include "support/operator/operator.hpp"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>

#include <gmock/gmock.h>

using namespace forms;
using tables::Date;
using tables::Value;

namespace {

class FormTest : public testing::Test {
protected:
    // The desktop takes ownership of the form, so tests reach it afterwards through clerk.form().
    // The variables that the boxes name are set before this is called.
    void show(const Item& body) {
        clerk.run([&] {
            auto form = std::make_unique<Form>(desktop, workspace, "Form");
            form->setBody(body);
            desktop.open(std::move(form));
        });
    }

    support::TemporaryFolder folder;
    tables::Variables settings;
    tables::Workspace workspace{settings};
    Desktop desktop;
    support::Operator clerk{desktop};
};

TEST_F(FormTest, MasksShapeWhatIsTypedAndAFullBoxPassesOn) {
    // A character that does not fit the mask is skipped and fixed ones are filled in:
    // "300x5550100" gives "300-555-0100". With "99.99" the third digit goes behind the point, so
    // "1234" gives 12.34. A number box passes on once its decimals are full, which "-12.25" does
    // and "1200.5" does not. A date passes on after eight digits, while "3/5/98" waits for Enter.
    const struct {
        const char* mask;
        const char* typed;
        Value stored;
        const char* shown;
        bool passesOn;
    } cases[] = {
        {"XXX", "a0", "a0", "a0", false},
        {"!!!", "a0é", "A0É", "A0É", true},
        {"999-999-9999", "300x5550100", "300-555-0100", "300-555-0100", true},
        {"9,999,999.99", "1200.5", 1200.5, "1,200.50", false},
        {"9,999,999.99", "-12a.25", -12.25, "-12.25", true},
        {"99.99", "1234", 12.34, "12.34", true},
        {"999", "100", 100, "100", true},
        {"", "01022003", Date(2003, 1, 2), "01/02/2003", true},
        {"", "3/5/98", Date(1998, 3, 5), "03/05/1998", false},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.typed);
        // The box takes its type from the variable, and with an empty mask nothing else marks it
        // as a date, so the variable starts with a value of the expected type. Starting numbers at
        // 7 also shows that typing replaces the old value: "100" gives 100.
        const Value::Type type = one.stored.type();
        workspace.set("entry", type == Value::Type::Number ? Value(7)
                               : type == Value::Type::Date ? Value(Date())
                                                           : "");
        workspace.set("next", "");
        show(column(box("entry", "Entry", one.mask), box("next")));
        clerk.type(one.typed);
        EXPECT_EQ(clerk.activeSource(), one.passesOn ? "next" : "entry");
        // A box that is not full keeps the focus, and Enter leaves it so that its value is stored.
        if (!one.passesOn)
            clerk.press("Enter");
        EXPECT_EQ(workspace.get("entry"), one.stored);
        EXPECT_EQ(clerk.shown("entry"), one.shown);
    }
}

TEST_F(FormTest, ABoxOrACellTakesNoCharacterThatItsTableCannotHold) {
    tables::createTable("notes.dbf", {tables::character("name", 12), tables::memo("notes")});
    tables::Cursor& notes = workspace.add("notes", tables::Cursor("notes.dbf"));
    notes.append();
    // The table can hold é, ü and the euro sign, but not ω, ő, the check mark or the emoji.
    // Characters it lacks are dropped one by one and the rest is kept, so "x✓y" gives "xy". The
    // same rule is tried on a box, a character cell and a memo cell, both typed and pasted.
    const struct {
        const char* source;
        // None stays in the box, Tab enters the grid at the name and Right goes on to the memo. F2
        // opens the cell first, so that the text is pasted into its editor.
        const char* keys; ///< that reach it
        const char* typed;
        const char* pasted;
        const char* stored;
    } cases[] = {
        {"entry", "", "ab\u00fc\u03c9\u2713\u20ac", "", "ab\u00fc\u20ac"},
        {"entry", "", "", "x\u2713y \U0001F600\u20ac\u0151", "xy \u20ac"},
        {"notes.name", "Tab", "ab\u00fc\u03c9\u2713\u20ac", "", "ab\u00fc\u20ac"},
        {"notes.name", "Tab F2", "", "x\u2713y", "xy"},
        {"notes.notes", "Tab Right", "\u03c9\u00e9", "", "\u00e9"},
        {"notes.notes", "Tab Right F2", "", "one\u2713 two", "one two"},
        // An accent given apart from its letter: composed where the code page has the letter, else dropped.
        {"entry", "", "", "Cafe\u0301 q\u0301", "Caf\u00e9 q"},
        {"notes.name", "Tab F2", "", "Cafe\u0301", "Caf\u00e9"},
        {"notes.notes", "Tab Right F2", "", "e\u0301", "\u00e9"},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.source + std::string(" ") + one.typed + one.pasted);
        workspace.set("entry", "");
        notes.set("name", "");
        notes.set("notes", "");
        show(column(box("entry"), Item{[&](Form& form) {
                        auto* grid = new Grid(form, notes, "notes", {{"name"}, {"notes"}});
                        grid->allowEditing();
                        return grid->item().build(form);
                    }}));
        clerk.press(one.keys);
        clerk.type(one.typed);
        if (*one.pasted) {
            clerk.run([&] { QGuiApplication::clipboard()->setText(qt(one.pasted)); });
            clerk.press("Ctrl+V");
        }
        clerk.press("Enter");
        EXPECT_EQ(workspace.text(one.source), one.stored);
        // Closes the form, and with it the grid on notes, before the next case resets the fields.
        clerk.run([&] { clerk.form().release(); });
    }
}

TEST_F(FormTest, AnImpossibleDateHoldsTheFocusAgainstKeysAndClicksButNotAgainstCancel) {
    workspace.set("day", Date(2020, 1, 1));
    workspace.set("next", "");
    std::string pressed;
    show(column(box("day"), box("next"), button("&Go", [&] { pressed += "go"; }),
                button("Cancel", [&] { pressed += "cancel"; }).cancels()));
    const std::string refusal = "Invalid date - enter it as MM/DD/YYYY or leave it empty";

    // The eighth digit fills the box, which then tries to pass the focus on; that alone brings the
    // refusal of 30 February, without Tab or Enter.
    clerk.type("02302024");
    clerk.expectMessage(refusal);
    clerk.clickBox("next");
    clerk.expectMessage(refusal);
    // Alt+G is the shortcut of Go. The date is checked before the button acts, so pressed holds
    // nothing but "cancel" at the end.
    clerk.press("Alt+G");
    clerk.expectMessage(refusal);
    EXPECT_EQ(clerk.activeSource(), "day");
    clerk.click("Cancel");
    EXPECT_EQ(pressed, "cancel");
    EXPECT_EQ(workspace.get("day"), Date(2020, 1, 1));

    // Cancel's handler merely records the click here, so the form is still open and the box can be
    // emptied. An empty date is valid and is stored as Date().
    clerk.fill("day", "");
    EXPECT_EQ(workspace.get("day"), Date());
}

TEST_F(FormTest, RulesRunInOrderOnLeavingAndNotWhileTheFormIsReadOnly) {
    workspace.set("code", "old");
    workspace.set("next", "");
    std::string ran;
    show(column(box("code").onChanged([&] { ran += "changed "; }).onLeave([&] { ran += "left "; }),
                box("next")));

    // Leaving the box unchanged runs just the onLeave rule. After a new value, onChanged runs
    // before onLeave, which adds "changed left ".
    clerk.press("Tab Shift+Tab");
    clerk.fill("code", "new");
    EXPECT_EQ(ran, "left changed left ");

    // On a read-only form the box neither stores "other" nor runs its rules, so both ran and the
    // variable stay as they were.
    clerk.run([&] { clerk.form().setEditable(false); });
    clerk.fill("code", "other");
    EXPECT_EQ(ran, "left changed left ");
    EXPECT_EQ(workspace.text("code"), "new");
}

TEST_F(FormTest, AListKeepsAValueThatIsNotOnItAndIgnoresTheWheelWithoutFocus) {
    workspace.set("first", "");
    workspace.set("cond", "Rusty");
    show(column(box("first"), box("cond").choices({"Good", "Poor"})));

    // The focus is on first while the event goes straight to the list. A plain QComboBox would
    // move to another choice on this notch of the wheel.
    clerk.run([&] {
        QWheelEvent wheel({}, {}, {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(clerk.form().findChild<QComboBox*>(), &wheel);
    });
    // Goes into the list and out again. Leaving it must not replace "Rusty" with one of the two
    // choices.
    clerk.press("Tab Tab");
    EXPECT_EQ(clerk.shown("cond"), "Rusty");
    EXPECT_EQ(workspace.text("cond"), "Rusty");

    clerk.fill("cond", "Poor");
    EXPECT_EQ(workspace.text("cond"), "Poor");
}

TEST_F(FormTest, AChordThatNothingOwnsTypesNothingIntoABoxOrAList) {
    workspace.set("twp", "ABC");
    workspace.set("cond", "Good");
    show(column(box("twp", "Township", "!!!"), box("cond").choices({"Good", "Poor", "Rusty"})));

    // Typing into a box just entered replaces its text, so a chord taken for a letter would show
    // up as a change to "ABC".
    clerk.press("Alt+Q Alt+J Ctrl+Q Meta+J Shift+Alt+Q");
    EXPECT_EQ(clerk.shown("twp"), "ABC");
    clerk.press("Enter");
    EXPECT_EQ(workspace.text("twp"), "ABC");

    // A list picks a choice by its first letter, so these chords would select Poor or Rusty if
    // they counted as typing. The plain "p" that follows shows that picking by letter does work.
    clerk.press("Alt+P Meta+R");
    EXPECT_EQ(clerk.shown("cond"), "Good");
    clerk.type("p");
    EXPECT_EQ(clerk.shown("cond"), "Poor");
}

TEST_F(FormTest, AFormThatIsTooSmallScrollsToTheWholeBoxWithTheFocus) {
    for (const char* name : {"first", "second", "third"})
        workspace.set(name, "");
    show(row(box("first", "First"), box("second", "Second"), box("third", "Third")));
    clerk.run([&] { clerk.form().parentWidget()->resize(480, 160); });

    // Goes forward and back, so that the form has to scroll in both directions.
    for (const char* key : {"Tab", "Tab", "Shift+Tab", "Shift+Tab"}) {
        clerk.press(key);
        const QWidget* active = clerk.form().activeControl()->widget();
        // The visible region leaves out what a parent clips, so it equals the whole rectangle only
        // when no edge of the box is scrolled out of view.
        EXPECT_EQ(active->visibleRegion().boundingRect(), active->rect()) << key;
    }
}

TEST_F(FormTest, APageScrollsUnderItsTabsToTheFocusedBoxAndTheTitleOfItsGroup) {
    for (const char* name : {"a1", "a2", "a3", "b1", "b2", "b3", "other"})
        workspace.set(name, "");
    show({[](Form& form) {
        return Piece{new Pages(form, {page("One", group("Upper", box("a1"), box("a2"), box("a3")),
                                           group("Lower", box("b1"), box("b2"), box("b3"))),
                                      page("Two", box("other"))})};
    }});
    clerk.run([&] { clerk.form().parentWidget()->resize(480, 260); });
    const QWidget& tabs = *clerk.form().findChild<QTabBar*>();

    // The path crosses from one group to the other and comes back, so the scrolling is checked
    // both downwards and upwards.
    for (const char* key :
         {"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Shift+Tab", "Shift+Tab", "Shift+Tab"}) {
        clerk.press(key);
        SCOPED_TRACE(key + (" to " + clerk.activeSource()));
        const QWidget* active = clerk.form().activeControl()->widget();
        EXPECT_EQ(active->visibleRegion().boundingRect(), active->rect());
        EXPECT_EQ(tabs.visibleRegion().boundingRect(), tabs.rect());
        const auto* group = qobject_cast<const QGroupBox*>(active->parentWidget());
        ASSERT_NE(group, nullptr);
        // The region is in the group's own coordinates and the title sits at its top edge. If the
        // upper 10 pixels were scrolled away, top() would be 10 instead of 0.
        EXPECT_EQ(group->visibleRegion().boundingRect().top(), 0)
            << "the title of " << group->title().toStdString();
    }
}

TEST_F(FormTest, GroupsSideBySideGoOneUnderTheOtherRatherThanOffTheEdge) {
    workspace.set("left", "");
    workspace.set("right", "");
    show(beside(group("Left", box("left", "Left", anyText(40))),
                group("Right", box("right", "Right", anyText(40)))));
    // Measured from the form rather than from the parent, since the two boxes lie in different
    // groups.
    const auto top = [this](const char* source) {
        const QWidget* box = clerk.form().findChild<QLineEdit*>(source);
        return box->mapTo(&clerk.form(), QPoint()).y();
    };
    const QScrollArea& body = *clerk.form().findChild<QScrollArea*>();
    EXPECT_EQ(top("left"), top("right"));

    clerk.run([&] { clerk.form().parentWidget()->resize(480, 200); });
    EXPECT_GT(top("right"), top("left"));
    EXPECT_FALSE(body.horizontalScrollBar()->isVisible());
    clerk.press("Tab");
    const QWidget* active = clerk.form().activeControl()->widget();
    EXPECT_EQ(active->visibleRegion().boundingRect(), active->rect());

    // With enough width the groups return to one line, so the change of layout is not final.
    clerk.run([&] { clerk.form().parentWidget()->resize(1200, 400); });
    EXPECT_EQ(top("left"), top("right"));
}

TEST_F(FormTest, ColumnHeadingsStayInViewOverRowsThatScrollAndHideNoFocusedBox) {
    Items rows{row(columnHeading("From"), columnHeading("To"))};
    for (int at = 0; at < 12; ++at) {
        const std::string name = std::to_string(at);
        workspace.set("from" + name, "");
        workspace.set("to" + name, "");
        rows.push_back(row(box("from" + name, "Range " + name), box("to" + name)));
    }
    workspace.set("after", "");
    show(column(scrolling(group("Ranges", rows)), box("after")));
    clerk.run([&] { clerk.form().parentWidget()->resize(600, 300); });
    // The ranges' own, inside the form's.
    QWidget* outer = clerk.form().findChild<QGroupBox*>()->parentWidget();
    while (!qobject_cast<QScrollArea*>(outer))
        outer = outer->parentWidget();
    const auto& area = *qobject_cast<QScrollArea*>(outer);
    const QWidget& viewport = *area.viewport();
    // Counts a heading only if its whole rectangle lies inside the viewport; one that is partly
    // scrolled out is left off.
    const auto headingsInView = [&] {
        std::vector<std::string> seen;
        for (const QLabel* label : clerk.form().findChildren<QLabel*>("columnHeading")) {
            const QRect place(label->mapTo(&viewport, QPoint()), label->size());
            if (label->isVisibleTo(&clerk.form()) && viewport.rect().contains(place))
                seen.push_back(label->text().toStdString());
        }
        return seen;
    };
    // Finds the lowest bottom edge among the headings that start at or below the top of the
    // viewport. With headings 20 pixels high at the very top, the focused box must start at 20 or
    // lower, or they would hide part of it.
    const auto checkFocusUncovered = [&] {
        const QWidget* box = clerk.form().activeControl()->widget();
        int covered = 0;
        for (const QLabel* label : clerk.form().findChildren<QLabel*>("columnHeading"))
            if (label->isVisibleTo(&clerk.form()) && label->mapTo(&viewport, QPoint()).y() >= 0)
                covered = std::max(covered, label->mapTo(&viewport, QPoint()).y() + label->height());
        EXPECT_GE(box->mapTo(&viewport, QPoint()).y(), covered) << clerk.activeSource();
    };
    EXPECT_THAT(headingsInView(), testing::ElementsAre("From", "To"));
    // There are 24 boxes in the order from0, to0, from1 and so on, so 23 steps lead from the first
    // to to11.
    for (int at = 0; at < 23; ++at)
        clerk.press("Tab");
    ASSERT_EQ(clerk.activeSource(), "to11");
    // Without any scrolling the check of the headings below would prove nothing.
    ASSERT_GT(area.verticalScrollBar()->value(), 0);
    // More than one label may show the same heading once the rows have scrolled, so extra ones are
    // allowed.
    EXPECT_THAT(headingsInView(), testing::IsSupersetOf({"From", "To"}));
    // Going upwards is the case where a box could come to rest beneath the headings. The 21 steps
    // end at from1.
    for (int at = 0; at < 21; ++at) {
        clerk.press("Shift+Tab");
        checkFocusUncovered();
    }
}

TEST_F(FormTest, TheKeyThatEndsAMessageIsConsumedAndThoseTypedAheadArriveAfterwards) {
    workspace.set("text", "");
    show(box("text"));
    char answer = 0;
    clerk.run([&] {
        // All three keys are queued before the message appears. The first is consumed as the
        // answer and returned by tell(), while the other two wait and then go into the box. They
        // share one key code, so the text is what tells them apart.
        for (const char* key : {"y", "a", "b"})
            desktop.typeKey(Qt::Key_A, key);
        answer = desktop.tell("Press Y");
    });
    EXPECT_EQ(answer, 'y');
    EXPECT_EQ(clerk.shown("text"), "ab");
}

TEST_F(FormTest, AMessageHidesNoneOfTheActiveFormsControls) {
    Items boxes;
    for (const char* name : {"first", "second", "third", "fourth", "fifth", "sixth"}) {
        workspace.set(name, "");
        boxes.push_back(box(name, name, anyText(30)));
    }
    clerk.run([&] {
        auto form = std::make_unique<Form>(desktop, workspace, "Form");
        // A maximised form leaves the message no free space beside it, so it has to find room
        // among the controls.
        form->traits.maximised = true;
        form->setBody(column(row(boxes[0], boxes[1], boxes[2]), row(boxes[3], boxes[4], boxes[5])));
        desktop.open(std::move(form));
    });
    const auto hidden = [this] {
        const QWidget& message = desktop.messageWindow();
        std::vector<std::string> covered;
        // Starts from the form's parent, so buttons that belong to the window around the form are
        // included.
        for (const QWidget* control : clerk.form().parentWidget()->findChildren<QWidget*>())
            if (control->isVisible() &&
                (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractButton*>(control))) {
                // Both rectangles must be in the coordinates of the message's parent before they
                // can be compared, and even a slight overlap counts as hidden.
                const QRect place(control->mapTo(message.parentWidget(), QPoint()), control->size());
                if (place.intersects(message.geometry()))
                    covered.push_back(control->objectName().toStdString() + "/" +
                                      control->metaObject()->className());
            }
        return covered;
    };
    clerk.run([this] { desktop.mention("Road Section was added to the Road Master File"); });
    EXPECT_THAT(hidden(), testing::IsEmpty());
    clerk.run([this] { desktop.tellFor("The report was written to a file", std::chrono::seconds(1)); });
    EXPECT_THAT(hidden(), testing::IsEmpty());
    clerk.expectMessage("The report was written to a file");
}

TEST_F(FormTest, AFailureIsLoggedAndShownAndTheProgramGoesOn) {
    std::string logged;
    desktop.onFailure = [&](const std::string& failure) { logged = failure; };
    // Asking for an unknown name throws inside the button's handler. The failure must reach
    // onFailure and a box, after which the form is the active window again.
    show(button("Break", [&] { workspace.get("nosuch.field"); }));
    clerk.press("Enter");
    clerk.expectBox("nosuch");
    EXPECT_THAT(logged, testing::HasSubstr("nosuch"));
    clerk.expectWindow("Form");
}

TEST_F(FormTest, NoPageTurnsAwayFromTypingThatIsNotStored) {
    workspace.set("first", "");
    workspace.set("second", "");
    show({[](Form& form) {
        return Piece{new Pages(form, {page("One", box("first")), page("Two", box("second"))})};
    }});
    clerk.clickBox("first");
    clerk.type("typed");

    // A QTabBar turns its pages on the wheel by itself, without any control being left. The page
    // has to stay, because "typed" is not stored yet.
    clerk.run([&] {
        QWheelEvent wheel({}, {}, {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(clerk.form().findChild<QTabBar*>(), &wheel);
    });
    ASSERT_EQ(clerk.activeSource(), "first");
    clerk.press("Ctrl+Alt+Tab");
    ASSERT_EQ(clerk.activeSource(), "first");
    // Unlike the wheel and Ctrl+Alt+Tab, this chord does turn the page, and it leaves the box
    // first, so the text is stored.
    clerk.press("Ctrl+Tab");
    EXPECT_EQ(clerk.activeSource(), "second");
    EXPECT_EQ(workspace.text("first"), "typed");
}

TEST_F(FormTest, ARuleThatAlwaysFailsLeavesTheWayOutOpen) {
    workspace.set("code", "");
    // The rule throws each time the box is left, and both keys report it. A button marked with
    // cancels() does not depend on that rule, so the form can still be closed.
    show(column(box("code").onLeave([] { throw std::runtime_error("Broken"); }),
                button("Cancel", [&] { clerk.form().release(); }).cancels()));
    for (const char* key : {"Tab", "Enter"}) {
        clerk.press(key);
        clerk.expectBox("Broken");
    }
    clerk.click("Cancel");
    clerk.expectWindow("");
}

} // namespace
