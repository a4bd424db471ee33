#pragma once

#include <string>

namespace forms {
class Form;
}

namespace pickers {

/// A wizard's look at its chart: the picture file that a field or variable of the wizard names. A double
/// click on the chart enlarges it.
class graphpreview {
public:
    graphpreview(forms::Form& wizard, std::string source) : wizard_(wizard), source_(std::move(source)) {}

    /// Waits until "Return To Wizard" hides the preview, which may then be shown again.
    void show() const;

private:
    void enlarge() const;

    forms::Form& wizard_;
    std::string source_;
};

} // namespace pickers
