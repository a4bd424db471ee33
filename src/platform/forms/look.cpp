/*
 * Styles the application as a whole and adjusts single widgets to match. applyLook installs the
 * Fusion style, a palette, a font and the style sheet, which picks widgets out by class, object
 * name or a dynamic property. setLookFlag flips such a property later and makes the style sheet
 * look at the widget again. widthOfCharacters measures in the font a widget has at that moment, so
 * a width taken before applyLook may not fit the font that applyLook sets.
 */
#include "platform/forms/look.hpp"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace forms {
namespace {

// A name after # must equal a widget's objectName, and a condition such as [active="true"]
// compares a property as text, which a bool of true satisfies. Between rules of equal weight the
// later one wins: the :focus border of a QLineEdit stands below the locked and disabled rules, so
// a locked box with the focus still gets the focus border. The qt_calendar names are those Qt
// gives the month buttons of its own calendar.
constexpr auto styleSheet = R"(
#frame { background: palette(window); border: 1px solid #8e99a8; }
#titleBar { background: #dde2ea; }
#titleBar QLabel, #titleBar QToolButton { color: #4a5566; }
#titleBar[active="true"] { background: #27496d; }
#titleBar[active="true"] QLabel, #titleBar[active="true"] QToolButton { color: white; }
#titleBar QLabel { font-weight: bold; }
#titleBar QToolButton { border: none; background: transparent; min-width: 30px; min-height: 22px; }
#titleBar QToolButton:hover { background: rgba(128, 140, 160, 110); }
#shade { background: rgba(25, 35, 50, 70); }
#heading { font-size: 13pt; font-weight: bold; color: #27496d; }
#columnHeading { font-weight: bold; color: #4a5566; }
#link { border: none; color: #2f6fb5; text-decoration: underline; }
#note { color: #5a6577; }
#message { background: #fff8dc; border: 1px solid #c9a227; border-radius: 6px; }
#messageText { font-size: 11pt; }
#lastingMessage { color: #9a2a1f; font-weight: bold; padding-right: 6px; }
#picture { background: #eceff3; border: 1px solid #c5ccd6; }

QGroupBox { border: 1px solid #d0d6df; border-radius: 5px; margin-top: 9px; padding-top: 5px;
            font-weight: bold; }
QGroupBox::title { subcontrol-origin: margin; left: 9px; padding: 0 4px; color: #27496d; }

QLineEdit, QPlainTextEdit { background: white; border: 1px solid #aeb7c4; border-radius: 3px; padding: 2px; }
QLineEdit[locked="true"], QPlainTextEdit[locked="true"] { background: #f1f3f6; border-color: #d0d6df; }
QLineEdit:disabled { background: #e6e9ee; border-color: #d0d6df; color: #4a5566; }
QLineEdit:focus, QPlainTextEdit:focus { border-color: #2f6fb5; }
QComboBox:focus { background-color: #d5e4f5; }

QTableView { border: 1px solid #aeb7c4; gridline-color: #e3e7ed; }
QHeaderView::section { background: #e9edf2; color: #33404f; font-weight: bold; padding: 3px 5px; border: none;
                       border-right: 1px solid #d0d6df; border-bottom: 1px solid #aeb7c4; }
QMenu { selection-background-color: #d5e4f5; selection-color: #1c2430; }
QMenuBar { background: palette(window); }
QMenuBar::item { padding: 3px 8px; background: transparent; }
QMenuBar::item:selected, QMenuBar::item:pressed { background: #d5e4f5; color: #1c2430; }
QDialogButtonBox { dialogbuttonbox-buttons-have-icons: 0; }
QScrollBar { background: #eef1f5; border: none; }
QScrollBar:vertical { width: 14px; }
QScrollBar:horizontal { height: 14px; }
QScrollBar::handle { background: #b3bcc8; border-radius: 4px; margin: 3px; }
QScrollBar::handle:hover, QScrollBar::handle:pressed { background: #8e99a8; }
QScrollBar::handle:vertical { min-height: 28px; }
QScrollBar::handle:horizontal { min-width: 28px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
#qt_calendar_prevmonth { color: white; font-weight: bold; qproperty-icon: none; qproperty-text: "<"; }
#qt_calendar_nextmonth { color: white; font-weight: bold; qproperty-icon: none; qproperty-text: ">"; }
QStatusBar { border-top: 1px solid #d0d6df; }
QToolBar { background: palette(window); border: none; border-bottom: 1px solid #aeb7c4; spacing: 1px; }
QToolBar::separator { background: #d0d6df; width: 1px; margin: 4px 5px; }
)";

// Qt derives the shades not set here from the two colours given to the constructor, the button's
// first and the window's second.
QPalette palette() {
    QPalette colors(QColor(0xf0f2f5), QColor(0xf7f8fa));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // Without a group, setColor fills the active, inactive and disabled groups alike, so the
        // disabled shade has to come second or it would be overwritten.
        colors.setColor(role, QColor(0x1c2430));
        colors.setColor(QPalette::Disabled, role, QColor(0x98a1ae));
    }
    colors.setColor(QPalette::Base, Qt::white);
    colors.setColor(QPalette::AlternateBase, QColor(0xf5f7fa));
    colors.setColor(QPalette::Highlight, QColor(0x2f6fb5));
    colors.setColor(QPalette::HighlightedText, Qt::white);
    return colors;
}

} // namespace

void applyLook() {
    // The style sheet doubles as the mark that the look is in place, which makes a second call do
    // nothing.
    if (!qApp->styleSheet().isEmpty())
        return;
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(palette());
    // The families are tried in order, and the first one installed is used.
    QApplication::setFont(QFont({"Segoe UI", "Liberation Sans"}, 10));
    qApp->setStyleSheet(styleSheet);
}

void setLookFlag(QWidget& widget, const char* flag, bool on) {
    // A property never set reads as false, so switching off a flag that was never on costs
    // nothing. The comparison also spares the restyling below, which visits the whole subtree.
    if (widget.property(flag).toBool() == on)
        return;
    widget.setProperty(flag, on);
    // Descendants are restyled too, since a rule may select them by this widget's property, as the
    // title bar's labels turn white when the bar is active.
    QList<QWidget*> family = widget.findChildren<QWidget*>();
    family.append(&widget);
    for (QWidget* styled : family) {
        // Qt does not match the rules again merely because a property changed; unpolish and polish
        // make it do so.
        styled->style()->unpolish(styled);
        styled->style()->polish(styled);
    }
    widget.update();
}

int widthOfCharacters(const QWidget& widget, int count, bool digits) {
    constexpr int margins = 14;
    const QFontMetrics metrics = widget.fontMetrics();
    if (digits)
        return metrics.horizontalAdvance(QString(count, u'0')) + margins;
    // A short code may be all wide letters; a long text averages out.
    const int wide = std::min(count, 2);
    // Six characters are measured as "MMZZZZ" and a single one as "M", with the margins added on
    // top.
    return metrics.horizontalAdvance(QString(wide, u'M') + QString(count - wide, u'Z')) + margins;
}

} // namespace forms
