#include "shell/popups/calendar.hpp"

#include "platform/forms/desktop/form_area.hpp"
#include "shell/forms/app_form.hpp"

#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {
namespace {

/// A box that shows a date, with a month's calendar for its drop-down.
class DropDownCalendar : public QComboBox {
public:
    DropDownCalendar() : dropDown_(new QFrame(this, Qt::Popup)), month_(new QCalendarWidget) {
        dropDown_->setObjectName("frame");
        dropDown_->installEventFilter(this);
        (new QVBoxLayout(dropDown_))->addWidget(month_);
        dropDown_->layout()->setContentsMargins({});
        month_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        month_->setFirstDayOfWeek(Qt::Sunday);
        month_->setMinimumSize(month_->sizeHint() * 1.25);
        setMinimumWidth(month_->minimumWidth());

        const auto showDate = [this] { setItemText(0, month_->selectedDate().toString("MM/dd/yyyy")); };
        addItem({});
        showDate();
        connect(month_, &QCalendarWidget::selectionChanged, this, showDate);
        connect(month_, &QCalendarWidget::clicked, dropDown_, &QWidget::close);
        connect(month_, &QCalendarWidget::activated, dropDown_, &QWidget::close);
    }

    /// The drop-down has closed: on a date, or on none when Esc closed it.
    std::function<void(std::optional<tables::Date>)> onClosed;

    void showPopup() override {
        dropDown_->move(mapToGlobal(rect().bottomLeft()));
        dropDown_->show();
        month_->setFocus();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == dropDown_ && event->type() == QEvent::KeyPress)
            escaped_ = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        if (watched == dropDown_ && event->type() == QEvent::Close)
            QTimer::singleShot(0, this, [this] { onClosed(picked()); });
        return false;
    }

private:
    std::optional<tables::Date> picked() const {
        const QDate day = month_->selectedDate();
        return escaped_ ? std::nullopt : tables::Date::checked(day.year(), day.month(), day.day());
    }

    QFrame* dropDown_;
    QCalendarWidget* month_;
    bool escaped_ = false;
};

/// The form that works in the caller's workspace; null when a program is the caller.
forms::Form* formOf(const Call& call) {
    for (forms::Form* form : call.application.desktop().area().forms())
        if (&form->workspace() == &call.workspace)
            return form;
    return nullptr;
}

class DateForm : public AppForm {
public:
    explicit DateForm(const Call& call)
        : AppForm(call, "Select Date", Tables::Callers), target_(call.workspace.text("popfield1")),
          caller_(formOf(call)), calledByForm_(caller_), ole_date(new DropDownCalendar) {
        traits.maximiseBox = false;
        traits.alwaysOnTop = true;
        setHeading("Select Date");
        setBody(forms::custom(ole_date));
        onKey(Qt::Key_Escape, [this] { release(); });
        ole_date->onClosed = [this](std::optional<tables::Date> date) {
            if (date && !isReleased())
                desktop().guarded([&] { write(*date); });
            release();
        };
    }

    // Once the form has been laid out, so that the drop-down knows its place.
    void activated() override {
        QTimer::singleShot(0, this, [this] {
            if (desktop().activeForm() == this)
                ole_date->showPopup();
        });
    }

private:
    void write(tables::Date date) {
        // The caller of the modeless picker may have closed meanwhile, and its variables with it.
        if (calledByForm_ && !caller_)
            return;
        workspace().set(target_, date);
        if (caller_)
            caller_->refresh();
    }

    std::string target_;
    QPointer<forms::Form> caller_;
    bool calledByForm_;
    DropDownCalendar* ole_date;
};

} // namespace

void getdate(const Call& call) {
    opensModal<DateForm>(call);
}

void getdate2(const Call& call) {
    opens<DateForm>(call);
}

} // namespace shell
