/*
 * Stacks strips down the page at `top_` and begins another page when the next would pass the
 * body's bottom.
 */
#include "platform/reports/layout/flow.hpp"

namespace reports {

Flow::Flow(const QRectF& body, Band header) : body_(body), header_(std::move(header)) {
    beginPage();
}

void Flow::makeRoomFor(const Band& band) {
    constexpr double leastPart = 100;
    const double height = heightOf(band);
    // A band too tall for any page needs just 100 points left here.
    const bool fitsAPage = height <= body_.height() - heightOf(header_) - heightOf(reminder_);
    if (!fresh_ && top_ + (fitsAPage ? height : leastPart) > body_.bottom())
        beginPage();
}

void Flow::place(const Band& band) {
    for (const Strip& strip : band) {
        // A fresh page takes even a strip too tall for it, which avoids a page with headings
        // alone.
        if (!fresh_ && top_ + strip.height > body_.bottom())
            beginPage();
        draw(strip);
        fresh_ = false;
    }
}

void Flow::beginPage() {
    pages_.emplace_back();
    top_ = body_.top();
    fresh_ = true;
    // `draw` leaves `fresh_` set, so headings don't count as content.
    for (const Band* band : {&header_, &reminder_})
        for (const Strip& strip : *band)
            draw(strip);
}

void Flow::draw(const Strip& strip) {
    pages_.back().add(strip.drawing, {body_.left(), top_});
    top_ += strip.height;
}

} // namespace reports
