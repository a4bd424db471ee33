#pragma once

#include <QElapsedTimer>
#include <QFrame>

namespace forms {
class Desktop;
}

namespace shell {

/// The splash window: it lies in the middle of the main window from its making until `finish`.
class app_splash : public QFrame {
public:
    explicit app_splash(forms::Desktop& desktop);

    /// Waits for what is left of its three seconds, or for a key or a click, and goes.
    void finish();

private:
    forms::Desktop& desktop_;
    QElapsedTimer sinceShown_;
};

} // namespace shell
