#pragma once

#include "platform/forms/layout.hpp"

#include <QTabWidget>

namespace forms {

struct Page {
    std::string caption;
    Item body;
    Action activated;   ///< each time the page comes to the front, but not as the form opens
    Action deactivated; ///< each time it gives way to another
};

template <class... Parts>
Page page(std::string caption, const Parts&... parts) {
    return {std::move(caption), column(parts...)};
}

/// A page frame. Ctrl+Tab and Ctrl+Page Down turn to the next page, with Shift or Page Up to the one before.
class Pages : public QTabWidget {
public:
    /// Builds the pages' controls on `form`; `custom` then puts the frame into its layout.
    Pages(Form& form, std::vector<Page> pages);

private:
    void turn(int direction);
    void turned(int index);

    Form& form_;
    std::vector<Page> pages_;
    int shown_ = 0;
};

} // namespace forms
