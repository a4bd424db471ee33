#pragma once

#include "platform/reports/layout/bands.hpp"

namespace reports {

/// Pours bands onto pages, from the top down.
class Flow {
public:
    /// Every page begins with `header`, and `body` is the part of the paper that it and the bands may take.
    Flow(const QRectF& body, Band header);

    /// What a page repeats under its header when it begins from now on: the heading of the running group.
    void setReminder(Band reminder) { reminder_ = std::move(reminder); }
    /// Begins a new page unless `band` can start on this one: whole, or else in part if no page would hold
    /// it.
    void makeRoomFor(const Band& band);
    void place(const Band& band);
    void skip(double height) { top_ += height; }

    std::vector<Drawing> takePages() { return std::move(pages_); }

private:
    void beginPage();
    void draw(const Strip& strip);

    QRectF body_;
    Band header_;
    Band reminder_;
    std::vector<Drawing> pages_;
    double top_ = 0;
    bool fresh_ = true; ///< nothing has been placed on this page
};

} // namespace reports
