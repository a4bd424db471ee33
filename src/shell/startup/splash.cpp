#include "shell/startup/splash.hpp"

#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/desktop/form_area.hpp"
#include "shell/framework/identity.hpp"

#include <QGridLayout>

namespace shell {

app_splash::app_splash(forms::Desktop& desktop) : desktop_(desktop) {
    setObjectName("frame");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(48, 40, 56, 40);
    layout->addWidget(makeNameplate());

    // A layout keeps it in the middle while the main window is still growing to the screen's size.
    auto* middle = new QGridLayout(&desktop.area());
    middle->addWidget(this, 0, 0, Qt::AlignCenter);
    show();
    sinceShown_.start();
}

void app_splash::finish() {
    using namespace std::chrono_literals;
    if (const auto left = 3s - std::chrono::milliseconds(sinceShown_.elapsed()); left > 0ms)
        desktop_.waitForKey(left);
    hide();
    delete desktop_.area().layout();
}

} // namespace shell
