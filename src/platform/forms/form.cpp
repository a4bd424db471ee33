/*
 * Lays a form out as a heading, a scrolling body and a footer, and passes the form's work on to
 * its controls. Building an item registers its controls through `add`; from then on `refresh`, the
 * comparison with the opening values and the calls for the active control rely on them. A form is
 * closed by `release`, directly or after `requestClose` has asked, and once released it no longer
 * refreshes.
 */
#include "platform/forms/form.hpp"

#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/grid/grid.hpp"
#include "platform/forms/qt_text.hpp"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace forms {
namespace {

/// Asks for room for all its contents, and scrolls only when the main window cannot give that.
class Body : public QScrollArea {
public:
    Body() {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
    }

    // The toolkit caps a scroll area's own hint, whatever it holds; passing on the hint of the
    // contents lets the window open large enough for them.
    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QSize(0, 0); }
    QSize minimumSizeHint() const override { return {0, 0}; }
};

} // namespace

Form::Form(Desktop& desktop, tables::Variables& settings, const std::string& caption,
           tables::Workspace* borrowed)
    : desktop_(desktop), ownWorkspace_(settings), workspace_(borrowed ? *borrowed : ownWorkspace_) {
    setWindowTitle(qt(caption));
    heading_ = new QLabel;
    heading_->setObjectName("heading");
    heading_->setTextFormat(Qt::PlainText);
    body_ = new Body;

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(12, 8, 12, 10);
    layout_->setSpacing(8);
    layout_->addWidget(heading_);
    layout_->addWidget(body_, 1);
    heading_->hide();
}

Form::~Form() {
    // The widgets go first: some of them still point to the controls and the tables.
    released_ = true;
    // Left to the base destructor, the children would die after `controls_` and `ownWorkspace_`,
    // which are members and go before it runs.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

Prompts& Form::prompts() const {
    return desktop_;
}

void Form::setHeading(const std::string& text) {
    heading_->setText(qt(text));
    heading_->setVisible(!text.empty());
}

void Form::setBody(const Item& item) {
    body_->setWidget(column(item).build(*this).widget);
}

void Form::setFooter(const Item& item) {
    layout_->addWidget(item.build(*this).widget);
}

Control& Form::add(std::unique_ptr<Control> control) {
    // A click gives the focus through `allowClick` alone.
    control->widget()->setFocusPolicy(Qt::TabFocus);
    // The reference, and `current_`, stay valid as the list grows, since it holds pointers and not
    // the controls themselves.
    return *controls_.emplace_back(std::move(control));
}

void Form::onKey(QKeyCombination key, Action action) {
    keys_.emplace_back(key, std::move(action));
}

void Form::onRefresh(Action action) {
    refreshers_.push_back(std::move(action));
}

void Form::refresh() {
    if (released_)
        return;
    // Refreshers come first, so that what they store in the workspace is what the controls then
    // show.
    for (const Action& refresher : refreshers_)
        refresher();
    for (const auto& control : controls_)
        control->refresh();
}

void Form::markUnchanged() {
    if (!escapeCancels_)
        return;
    onOpening_ = shownValues();
    keptOnOpening_.clear();
    for (const std::string& source : keptOnLeaving_)
        keptOnOpening_.emplace_back(source, workspace_.get(source));
}

std::vector<std::pair<std::string, tables::Value>> Form::shownValues() const {
    std::vector<std::pair<std::string, tables::Value>> values;
    for (const auto& control : controls_) {
        const std::string source = control->source();
        const std::string alias = tables::aliasOf(source);
        // A table closed since the opening drops its boxes from the list, and the shorter list
        // then counts as a change.
        if (!source.empty() && (alias.empty() || workspace_.isOpen(alias)) &&
            std::ranges::find(keptOnLeaving_, source) == keptOnLeaving_.end())
            values.emplace_back(source, workspace_.get(source));
    }
    return values;
}

void Form::setEditable(bool editable) {
    editable_ = editable;
    refresh();
    if (current_)
        current_->enter();
}

bool Form::hasTyping() const {
    return current_ && current_->hasTyping();
}

bool Form::hasChanges() const {
    // Typing is asked for separately because the workspace does not hold it until it is committed.
    return hasTyping() || shownValues() != onOpening_;
}

bool Form::commit() {
    return !current_ || current_->commit();
}

void Form::commitQuietly() {
    if (current_)
        current_->commitQuietly();
}

void Form::release() {
    if (released_)
        return;
    // `closing` runs while the form still counts as open, so it may refresh; the flag then keeps a
    // later call from running it again.
    desktop_.guarded([this] { closing(); });
    released_ = true;
    desktop_.remove(*this);
}

bool Form::requestClose() {
    if (!mayClose())
        return false;
    release();
    return true;
}

QPoint Form::keyboardMenuPlace() const {
    const QWidget* active = current_ ? current_->widget() : nullptr;
    if (const auto* grid = dynamic_cast<const Grid*>(active))
        return grid->keyboardMenuPlace();
    if (!active || !active->isVisible())
        return mapToGlobal(rect().center());
    return active->mapToGlobal(active->rect().bottomLeft());
}

} // namespace forms
