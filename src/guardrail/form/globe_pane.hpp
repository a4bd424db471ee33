#pragma once

#include "platform/forms/form.hpp"
#include "platform/geo/maps/globe.hpp"

namespace guardrail {

/// The place of the globe on the GPS page. It looks at the beginning point of the form's current guardrail,
/// and the globe quits with it.
class GlobePane : public QWidget {
public:
    explicit GlobePane(forms::Form& form);

    void display();
    /// Has the user name a file for a screen shot, which becomes the record's photograph.
    void saveImage();
    void quit();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<geo::Globe> start();

    forms::Form& form_;
    std::unique_ptr<geo::Globe> ge_; ///< null while it is not displayed
};

} // namespace guardrail
