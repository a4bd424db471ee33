#include "platform/tables/view/view.hpp"

#include <algorithm>

namespace tables {
namespace {

// The most that a pass reads ahead.
constexpr std::size_t passRows = 50'000;
constexpr std::size_t passBytes = 32 << 20;
constexpr std::size_t mostWidening = 4;

} // namespace

View::View(const Rows& rows) : rows_(rows), order_(storedOrder(rows)) {
    goTop();
}

void View::setOrder(const IndexTag* tag, bool reversed) {
    order_ = tag ? tagOrder(rows_, *tag) : storedOrder(rows_);
    tag_ = tag;
    orderName_ = tag ? tag->declaration().name : "";
    ascending_ = reversed == (tag && tag->declaration().descending);
    placeKnown_ = false;
    clearKeyRange();
}

void View::setFilter(Filter filter) {
    condition_ = Condition(filter, rows_.table().layout());
    filter_ = std::move(filter);
}

Span View::spanOf(const Value& key) const {
    if (!tag_)
        throw Error("The table " + pathText(rows_.table().store().path()) + " has no index order set.");
    return Span::beginningWith(tag_->leadingBytes(key));
}

const Place& View::place() {
    if (!placeKnown_)
        place_ = order_->placeOf(row_, rows_.view(record_));
    placeKnown_ = true;
    return place_;
}

bool View::loadCandidate(Entry entry) {
    const auto row = static_cast<RecordNumber>(entry.record);
    rows_.load(row, candidate_);
    if (order_->agrees(entry, rows_.view(candidate_)))
        return true;
    if (!order_->confirm(entry))
        return false;
    rows_.load(row, candidate_);
    return true;
}

Span View::beyond(bool forward) {
    if (eof())
        return range_;
    if (forward == ascending_)
        return {std::max(Place{place().key, place().record + 1}, range_.low), range_.high};
    return {range_.low, std::min(place(), range_.high)};
}

bool View::moveWithin(const Span& span, bool forward, std::uint64_t nth) {
    return order_->walk(span, forward == ascending_, [this, &nth](Entry entry) {
        if (!loadCandidate(entry) || !shows(rows_.view(candidate_)) || --nth > 0)
            return false;
        std::swap(record_, candidate_);
        row_ = static_cast<RecordNumber>(entry.record);
        place_.key = entry.key;
        place_.record = entry.record;
        placeKnown_ = true;
        bof_ = false;
        return true;
    });
}

bool View::showsAny() {
    return order_->walk(
        range_, true, [this](Entry entry) { return loadCandidate(entry) && shows(rows_.view(candidate_)); });
}

void View::goToEof(bool empty) {
    row_ = 0;
    bof_ = empty;
    record_ = {rows_.table().layout().blankRecord()};
}

void View::goToEnd(bool top) {
    if (!moveWithin(range_, top))
        goToEof(true);
}

void View::goTo(RecordNumber row) {
    if (!rows_.has(row)) {
        goToEof(!showsAny());
        return;
    }
    Record record;
    rows_.load(row, record);
    standOn(row, std::move(record));
}

void View::standOn(RecordNumber row, Record record) {
    record_ = std::move(record);
    row_ = row;
    bof_ = placeKnown_ = false;
}

void View::skip(int count) {
    if (count == 0) {
        goTo(row_);
    } else if (count > 0) {
        if (!eof() && !moveWithin(beyond(true), true, count))
            goToEof(!visible() && !showsAny());
    } else if (!moveWithin(beyond(false), false, -std::int64_t{count})) {
        goTop();
        bof_ = true;
    }
}

bool View::seek(const Value& key) {
    const bool found = moveWithin(spanOf(key).within(range_), true);
    if (!found)
        goToEof(!showsAny());
    return found;
}

bool View::visible() {
    const RecordView record = rows_.view(record_);
    return !eof() && shows(record) && range_.contains(place().entry()) && order_->holds(place(), record);
}

double View::fraction() {
    if (eof())
        return bof_ ? 0 : 1;
    const Span own = Span::only(place());
    const double below = std::max(order_->shareBefore(own.low) - order_->shareBefore(range_.low), 0.0);
    const double above = std::max(order_->shareBefore(range_.high) - order_->shareBefore(own.high), 0.0);
    return below + above < 1e-12 ? 0 : (ascending_ ? below : above) / (below + above);
}

void View::goToFraction(double fraction) {
    if (fraction > 0 && fraction < 1) {
        const double low = order_->shareBefore(range_.low);
        const double high = order_->shareBefore(range_.high);
        const Span target =
            Span::only(order_->atShare(low + (high - low) * (ascending_ ? fraction : 1 - fraction)));
        const Span rest = ascending_ ? Span{target.low, range_.high} : Span{range_.low, target.high};
        if (moveWithin(rest.within(range_), true))
            return;
    }
    goToEnd(fraction <= 0);
}

void View::pass(const std::function<void(RecordNumber, Record&)>& visit) {
    const std::size_t length = rows_.table().layout().recordLength();
    const std::size_t fullBatch = std::min(passRows, passBytes / length);
    // Only the records that are shown are kept, so a batch of a filtered view may take in more rows, which
    // lie closer together in the file and are read in fewer calls.
    std::size_t batchSize = fullBatch;
    std::vector<RecordNumber> batch;
    std::string keys; // of the batch, each of the same length
    const auto visitBatch = [&] {
        const std::size_t keyLength = batch.empty() ? 0 : keys.size() / batch.size();
        std::vector<std::size_t> changed; // by another user since their entries were read
        std::vector<Record> shown = rows_.loadMany(batch, [&](std::size_t at, const RecordView& record) {
            const Entry entry{std::string_view(keys).substr(at * keyLength, keyLength), batch[at]};
            if (order_->agrees(entry, record))
                return shows(record);
            if (order_->confirm(entry))
                changed.push_back(at);
            return false;
        });
        for (const std::size_t at : changed)
            if (rows_.load(batch[at], shown[at]); !shows(rows_.view(shown[at])))
                shown[at] = {};
        std::size_t kept = 0;
        for (std::size_t i = 0; i < batch.size(); ++i)
            if (!shown[i].bytes.empty()) {
                ++kept;
                visit(batch[i], shown[i]);
            }
        batchSize = std::clamp(fullBatch * batch.size() / std::max<std::size_t>(kept, 1), fullBatch,
                               fullBatch * mostWidening);
        batch.clear();
        keys.clear();
    };
    order_->walk(range_, ascending_, [&](Entry entry) {
        batch.push_back(static_cast<RecordNumber>(entry.record));
        keys += entry.key;
        if (batch.size() >= batchSize)
            visitBatch();
        return false;
    });
    visitBatch();
}

void View::forEach(const std::function<void(const RecordView&)>& visit) {
    pass([&](RecordNumber, const Record& record) { visit(rows_.view(record)); });
}

void View::standOnEach(const std::function<void()>& visit) {
    bool empty = true;
    pass([&](RecordNumber row, Record& record) {
        empty = false;
        standOn(row, std::move(record));
        visit();
    });
    goToEof(empty);
}

} // namespace tables
