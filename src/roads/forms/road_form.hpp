#pragma once

#include "roads/forms/history_grid.hpp"
#include "shell/forms/vtform.hpp"

namespace roads {

/// The road master form. Its History page is in road_form_history.cpp.
///
/// A road's number is saved before any history row points to it, and never replaces a number that is saved
/// already, so no row can lose its road.
class vtroad : public shell::vtframe {
public:
    explicit vtroad(const shell::Call& call);

    void positioncursor() override;
    bool addRecord() override;
    void beforeSave() override;
    void cmdBrowse() override;

private:
    enum PageIndex { RoadSection, History, Gps };

    void contextMenuEvent(QContextMenuEvent* event) override;
    void closing() override;

    void popupKey(const std::string& dispatcher);
    void shortcutMenuKey();
    void showRoadPopup(QPoint place);
    bool numberRoad();
    void duplicateRoad();
    bool commitWith(tables::Cursor& table, const std::function<bool()>& change);

    forms::Page historyPage();
    bool isInGrid() const;
    void gridpop(roaddet::Bar bar);
    void appendHistory(const tables::Row& row);
    void removeHistory();

    tables::Cursor& rdmast_;
    tables::Cursor& rdhist_;
    roaddet* Roaddet1;
    QMenu* roadPopup_;
};

} // namespace roads
