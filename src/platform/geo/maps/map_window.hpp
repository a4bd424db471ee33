#pragma once

#include "platform/geo/maps/map_page.hpp"

#include <QWidget>

#include <functional>

namespace browser {
class Browser;
}

namespace geo {

/// What the callers of the map window differ in.
struct MapWindow {
    std::string caption;
    std::string buttonCaption;
    /// The only entry of the drop-down list, which keeps 60 characters of it.
    std::string description;
    MapPage page;
    /// Whether the map fills the window at any size, or stays at 450 by 300 pixels.
    bool followsWindow = false;
    /// Is given each failure that the window shows.
    std::function<void(const std::string&)> log;
};

/// The window of the web map: the list `cboDescrip` and the button `cmdMostrar` above the map's place
/// `oleIE`. The button writes `MiHtml.htm` in the current folder and shows it, or says why it cannot.
class MiForm : public QWidget {
public:
    /// Empties the page's click log, if it has one.
    explicit MiForm(const MapWindow& declaration);

private:
    void showPage();

    MapPage page_;
    std::function<void(const std::string&)> log_;
    QWidget* oleIE_;
    browser::Browser* browser_ = nullptr; ///< made for the first page: the web engine is large
};

/// Opens a map window in place of the one before it and returns at once. The window is named `omiform`,
/// and deletes itself when it is closed.
MiForm& showMap(const MapWindow& declaration);

} // namespace geo
