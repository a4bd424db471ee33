/*
 * Tests the combo boxes that offer the answers to numbered questions, and the window that previews
 * a graph. A question number is first derived from the name of a field or variable; the combo then
 * limits the shared option table to that number while it has the focus. The fixture opens a form
 * with four such boxes, and the tests move between them with the keyboard, so each test depends on
 * the tab order and on which box was last active.
 */
#include "pickers/work/combos/combos.hpp"
#include "pickers/work/combos/graph_preview.hpp"
#include "platform/forms/boxes.hpp"
#include "platform/forms/form.hpp"
#include "support/office/office_test.hpp"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace pickers;
using testing::ElementsAre;

namespace {

TEST(QuestionsTest, TheBoxFollowsFromTheNameAsItIsWritten) {
    // Longer names must not be caught by a shorter one that they resemble: airbagsb gives 64 but
    // airbagb 63, and duitsb, duittb and duib give three different boxes. A name that fits nothing
    // yields no question.
    const std::vector<std::pair<const char*, Question>> variables{
        {"typezoneb", 110}, {"type_intb", 98}, {"type_ab", 71}, {"airbagsb", 64},
        {"airbagb", 63},    {"duitsb", 92},    {"duittb", 93},  {"duib", 91},
        {"hazmatreb", 129}, {"hazmatb", 109},  {"bsevere", {}},
    };
    for (const auto& [name, box] : variables)
        EXPECT_EQ(accidentReportQuestion(name), box) << name;
    EXPECT_EQ(accidentQuestion("OH1.injury_c"), std::nullopt);
    EXPECT_EQ(culvertQuestion("culvert.outgage"), 18);
    EXPECT_EQ(cr86Question("cr86.seven"), 1);
    EXPECT_EQ(cr86Question("cr86.seventeen"), 17);
}

class CombosTest : public support::OfficeTest {
protected:
    CombosTest() {
        // One option belongs to box 67 and four to box 106. The counts of 1 and 5 in the tests
        // below follow from this: one for the injury, five when no box applies.
        std::vector<tables::Row> rows{{{"option", "F"}, {"desc", "Fatal"}, {"box", 67}}};
        for (const char* option : {"10", "12", "20", "AB"})
            rows.push_back({{"option", option}, {"desc", "Weather of some kind"}, {"box", 106}});
        create(
            {"oh1opt",
             {tables::character("option", 3), tables::character("desc", 30), tables::numeric("box", 3, 0)}},
            rows);
        add("town", {{"unit", "ALD"}, {"tname", "Alder"}});
        workspace.add("town", table("town"));
        workspace.add("oh1opt", table("oh1opt")).setBuffered(true);
        record("oh1", {{"unit", "OLD"}, {"injury_c", ""}, {"other", ""}, {"weather", ""}});

        // The form is built and opened through the clerk, after the tables and the record that its
        // boxes refer to have been added to the workspace.
        clerk.run([this] {
            auto form = std::make_unique<forms::Form>(application.desktop(), workspace, "Accident");
            form->setBody(forms::column(township("OH1.UNIT", "Township:"), options("oh1.injury_c", "Injury:"),
                                        options("oh1.other", "Other:"), account("oh1.weather", "Weather:")));
            application.desktop().open(std::move(form));
        });
    }

    QComboBox& activeList() const {
        // The cast to a reference throws if the focus is on anything but a combo box, so a wrong
        // number of Tabs fails at once.
        return dynamic_cast<QComboBox&>(*clerk.form().activeControl()->widget());
    }

    /// The text on display, with what is selected of it in brackets.
    std::string display() const {
        // Assumes that the selection reaches to the end of the text, as it does after a
        // completion: 10 with the 0 selected becomes 1[0].
        const QLineEdit& edit = *activeList().lineEdit();
        const QString rest = edit.selectedText();
        return (edit.text().chopped(rest.size()) + "[" + rest + "]").toStdString();
    }
};

TEST_F(CombosTest, AComboListsItsOwnQuestionWhileItHasTheFocus) {
    EXPECT_EQ(clerk.shown("OH1.UNIT"), "OLD");
    clerk.press("Tab");
    // Passing through a box without choosing keeps a value that is not in its list; OLD is no
    // township of the table.
    EXPECT_EQ(workspace.text("oh1.unit"), "OLD");
    EXPECT_EQ(activeList().count(), 1);
    EXPECT_FALSE(workspace.cursor("oh1opt").filter().empty());
    clerk.press("Down Tab");
    EXPECT_EQ(workspace.text("oh1.injury_c"), "F");
    // The field other belongs to no question, so its box offers the whole option table.
    EXPECT_EQ(activeList().count(), 5);

    // Two Tabs lead past the weather box and round to the first one. Weather was entered and left
    // without a choice, so it stays blank, and the filter has been removed from the shared table
    // again.
    clerk.press("Tab Tab Down");
    EXPECT_EQ(workspace.text("oh1.unit"), "ALD");
    EXPECT_EQ(workspace.text("oh1.weather"), "");
    EXPECT_TRUE(workspace.cursor("oh1opt").filter().empty());
}

TEST_F(CombosTest, TypingIsCompletedFromTheList) {
    // Going back from the first box wraps round to the last, the weather.
    clerk.press("Shift+Tab");
    // Typing 1 is completed by the first option that begins with it, 10. The Greek letter is
    // dropped, so 12 remains. A blank brings up the whole first option, f finds nothing because F
    // answers another question, and a takes over the capitals of AB.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"1", "1[0]"}, {"12", "12[]"}, {"1\u03c92", "12[]"}, {" ", "[10]"}, {"f", "f[]"}, {"a", "A[B]"},
    };
    for (const auto& [typed, shown] : cases) {
        clerk.press("Ctrl+A Backspace");
        clerk.type(typed);
        EXPECT_EQ(display(), shown) << typed;
    }
    clerk.press("Tab");
    // The completed part counts as entered, although just one letter was typed.
    EXPECT_EQ(workspace.text("oh1.weather"), "AB");
}

TEST_F(CombosTest, ANewValueIsSavedInTheTableOrDropped) {
    workspace.set("oh1.weather", "20");
    clerk.press("Shift+Tab");
    clerk.type("77");
    clerk.press("Tab");
    clerk.expectBox("Do you want to save it in the table?", "No");
    // Declining blanks the field; the earlier 20 does not come back.
    EXPECT_EQ(workspace.text("oh1.weather"), "");

    clerk.press("Shift+Tab");
    clerk.type("78");
    clerk.press("Tab");
    clerk.expectBox("This value was not found in the table,", "Yes");
    EXPECT_EQ(workspace.text("oh1.weather"), "78");
    // The accepted value is appended as a row of its own, while the declined 77 has left no trace.
    EXPECT_THAT(column("oh1opt", "option"), ElementsAre("F", "10", "12", "20", "AB", "78"));
}

TEST_F(CombosTest, TheGraphPreviewEnlargesItsChartAndCanBeShownAgain) {
    workspace.declare("chart", "chart.png");
    // The variable names a picture file, which has to exist before the preview is shown; a
    // screenshot serves as one.
    clerk.screenshot("chart.png");
    const graphpreview preview(clerk.form(), "chart");
    // The second pass shows the same object again after its window has been closed, so show must
    // not rely on anything left from the first time.
    for (int time = 0; time < 2; ++time) {
        clerk.run([&] { preview.show(); });
        clerk.expectWindow("Graph Preview");
        // The double click enlarges the picture in a further window. Esc closes that one alone,
        // since the button pressed next belongs to the preview.
        clerk.run([&] { QTest::mouseDClick(clerk.form().findChild<QWidget*>("picture"), Qt::LeftButton); });
        clerk.expectWindow("Graph");
        clerk.press("Esc");
        clerk.click("Return To Wizard");
        clerk.expectWindow("Accident");
    }
}

} // namespace
