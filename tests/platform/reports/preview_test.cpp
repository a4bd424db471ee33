/*
 * Drives a preview of twelve numbered pages with key presses and checks the page, the zoom and the
 * two callbacks it was given. The fixture shows the window and waits until it is active, because
 * the keys are sent to whichever widget has the focus.
 */
#include "platform/reports/fixture.hpp"
#include "platform/reports/preview.hpp"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace reports {
namespace {

class PreviewTest : public testing::Test {
protected:
    void SetUp() override {
        preview.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    }

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // The focus is looked up anew for each key, since a key may move it: after Alt+P, the 7
        // and Return go to whatever took it.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Both stand before the preview because its callbacks write to them, and members are destroyed
    // in reverse order.
    int pagesPrinted = 0;
    bool closed = false;
    Preview preview{
        numberedPages(12),
        {[this](const Pages& pages) { pagesPrinted = pages.count(); }, [this] { closed = true; }}};
};

TEST_F(PreviewTest, IsWorkedByKeyboardAlone) {
    press(Qt::Key_PageDown);
    EXPECT_EQ(preview.page(), 1) << "the rest of the page comes first";
    // The order matters, as each expected page follows from the one before: End gives 12, PageUp
    // 11, and after Home a further PageUp stays at 1.
    for (const auto& [key, page] : {std::pair{Qt::Key_End, 12},
                                    {Qt::Key_PageUp, 11},
                                    {Qt::Key_PageDown, 12},
                                    {Qt::Key_Home, 1},
                                    {Qt::Key_PageUp, 1}}) {
        press(key);
        EXPECT_EQ(preview.page(), page);
    }
    press(Qt::Key_P, Qt::AltModifier);
    press(Qt::Key_7);
    press(Qt::Key_Return);
    EXPECT_EQ(preview.page(), 7);
    press(Qt::Key_Home);
    EXPECT_EQ(preview.page(), 1);

    // The bar says so, since no access key can.
    const auto buttons = preview.findChildren<QToolButton*>();
    EXPECT_TRUE(std::ranges::any_of(buttons, [](const QToolButton* button) {
        return button->text() ==
               "Print (" + QKeySequence(QKeySequence::Print).toString(QKeySequence::NativeText) + ")";
    }));
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(pagesPrinted, 12);
    press(Qt::Key_Escape);
    EXPECT_TRUE(closed);
}

TEST_F(PreviewTest, FitsTheWindowUntilItIsZoomed) {
    const auto* view = preview.findChild<QScrollArea*>();
    preview.resize(900, 500);
    QApplication::processEvents();
    EXPECT_EQ(view->widget()->width(), view->viewport()->width());

    for (const auto& [key, zoom] : {std::pair{Qt::Key_Plus, "300%"}, {Qt::Key_Minus, "50%"}}) {
        // Minus starts from the 300% where Plus ended, so its ten presses must cross the whole
        // range.
        for (int i = 0; i < 10; ++i)
            press(key);
        EXPECT_EQ(preview.findChild<QComboBox*>()->currentText().toStdString(), zoom);
    }
    EXPECT_LT(view->widget()->width(), view->viewport()->width());
}

} // namespace
} // namespace reports
