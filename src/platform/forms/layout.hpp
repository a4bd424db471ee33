#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

// A form is declared as it looks:
//
//     group("Location", row(field("unit"), field("route_no").onLeave(lookUpRoute)),
//                       row(field("road_name").span(2)))
//
// The boxes and buttons themselves are in boxes.hpp.
namespace forms {

class Form;

using Action = std::function<void()>;

/// What an item has become on one form.
struct Piece {
    QWidget* widget = nullptr;
    std::string label;  ///< stands to the widget's left, aligned with those above and below it
    int span = 1;       ///< how many cells of its row it takes; the last piece takes the rest
    bool wide = false;  ///< grows sideways with the form
    bool tall = false;  ///< grows downwards with the form
    bool whole = false; ///< takes the label's place too
};

struct Item {
    std::function<Piece(Form&)> build;
    std::vector<Item> cells; ///< of a row, in place of `build`
};

using Items = std::vector<Item>;

namespace detail {

inline void collect(Items& all, const Item& item) {
    all.push_back(item);
}

inline void collect(Items& all, const Items& items) {
    all.insert(all.end(), items.begin(), items.end());
}

Item stack(const std::string& title, Items rows);
Item beside(Items items);
Item line(Items items);
Item buttons(Items items);
/// The part in an area that scrolls on its own when the form cannot give it the height it asks for; across,
/// the form itself scrolls, as it does for the rest.
QWidget* scrolling(QWidget* part);

} // namespace detail

/// Wherever items are listed, a list of items may stand among them.
template <class... Parts>
Items items(const Parts&... parts) {
    Items all;
    (detail::collect(all, parts), ...);
    return all;
}

/// Cells side by side, in columns shared with the other rows of the same group, page or column.
template <class... Parts>
Item row(const Parts&... parts) {
    return {.cells = items(parts...)};
}

/// Rows, or single items, one below the other.
template <class... Parts>
Item column(const Parts&... parts) {
    return detail::stack({}, items(parts...));
}

/// A column in a titled frame.
template <class... Parts>
Item group(const std::string& title, const Parts&... parts) {
    return detail::stack(title, items(parts...));
}

/// Groups or columns side by side, sharing the width.
template <class... Parts>
Item beside(const Parts&... parts) {
    return detail::beside(items(parts...));
}

/// Several items packed into one cell, under the label of the first.
template <class... Parts>
Item line(const Parts&... parts) {
    return detail::line(items(parts...));
}

/// A strip of buttons, at the right unless a `gap` among them says otherwise.
template <class... Parts>
Item buttons(const Parts&... parts) {
    return detail::buttons(items(parts...));
}

/// The item, scrolling on its own when the form is too low for it, so that what stands beside or below it
/// stays in view.
Item scrolling(const Item& item);

Item label(const std::string& text);
/// Over a column of boxes, with another over their labels if one is given.
Item columnHeading(const std::string& text, const std::string& overLabels = {});
/// A quieter line of instruction, as wide as its group.
Item note(const std::string& text);
/// The same in one cell, worded anew at every refresh.
Item computedNote(const std::function<std::string()>& text);
/// An empty cell; among `buttons`, the room that is left over.
Item gap();
/// Any widget, growing as its size policy says. It joins the tab order when it takes the focus.
Item custom(QWidget* widget, const std::string& label = {});

} // namespace forms
