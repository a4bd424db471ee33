#include "platform/tables/view/view.hpp"

#include "platform/tables/view/held_record.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tables {
namespace {

// A pass takes in the rows a batch at a time, and holds the records of a batch that are shown until it visits
// them in order. Where the rows come in the order of the file, the first batch is as many rows as would fill
// the table's `Holding::shownRecords` were every one shown, up to `firstRows`; in any other order each batch
// is a sweep over the file, and the first is as large as any. Each later one is as many rows as would fill
// most of it were they shown as often as in the batch before: a filter that shows few rows is read in few
// passes over the file. A batch whose records shown do not fit is taken again in parts.
constexpr std::size_t firstRows = 50'000;
constexpr std::size_t mostRows = 500'000;
constexpr std::size_t mostKeyBytes = 16 << 20;

// Where a row of a batch finds its record, when not among the saved records shown.
constexpr std::uint32_t notShown = UINT32_MAX;
constexpr std::uint32_t apartShown = UINT32_MAX - 1;

// The most slices that a batch's rows are taken in; see `visitShown`.
constexpr std::size_t mostSlices = 8;

// How many records shown ahead of the one visited are asked for from memory.
constexpr std::size_t recordsAhead = 4;

} // namespace

View::View(const Rows& rows)
    : rows_(rows), heldAtMost_(rows.table().store().files().holding.shownRecords), order_(storedOrder(rows)) {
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

namespace {

/// The records that a batch shows, held in blocks small enough that the memory that they take comes back for
/// the next pass rather than afresh from the system. Each slice of the batch's rows has blocks of its own,
/// in which its records lie one after the other in the order of the file.
class Held {
public:
    /// Lets go of all, and makes ready `slices` of rows for records of `length` bytes.
    void clear(std::size_t slices, std::size_t length) {
        if (const std::size_t size = std::max(block, heldLength(length)); size != blockSize_) {
            blocks_.clear();
            blockSize_ = size;
        }
        most_ = heldLength(length);
        nextBlock_ = 0;
        size_ = 0;
        ends_.assign(slices, Slice{});
    }
    /// Bytes held.
    std::size_t size() const { return size_; }
    /// Holds the record among those of the slice, and returns where it lies.
    const char* hold(std::size_t slice, std::string_view record) {
        Slice& end = ends_[slice];
        if (end.room < most_) {
            if (nextBlock_ == blocks_.size())
                blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize_));
            end.at = blocks_[nextBlock_++].get();
            end.room = blockSize_;
        }
        char* const at = end.at;
        const std::size_t taken = holdRecord(record, at);
        end.at += taken;
        end.room -= taken;
        size_ += taken;
        return at;
    }
    /// Lets go of the last record held in the slice, which lies at `at`.
    void drop(std::size_t slice, const char* at) {
        Slice& end = ends_[slice];
        const auto taken = static_cast<std::size_t>(end.at - at);
        end.at -= taken;
        end.room += taken;
        size_ -= taken;
    }

private:
    static constexpr std::size_t block = 64 * 1024;

    /// Where the next record of a slice goes, and the room left there.
    struct Slice {
        char* at = nullptr;
        std::size_t room = 0;
    };

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockSize_ = 0;
    std::size_t most_ = 0;      ///< that a record takes
    std::size_t nextBlock_ = 0; ///< the first not yet taken
    std::vector<Slice> ends_;
    std::size_t size_ = 0;
};

/// A row shown, by its place in the batch, and where its record is held and how many bytes it takes there,
/// unless it is held apart.
struct HeldRow {
    std::uint32_t place;
    std::uint32_t size;
    const char* at;
};

} // namespace

/// What a pass holds for a batch, kept from one to the next. The saved records shown are read in the order of
/// the file and held one after the other without their words of blanks; each is restored into one buffer as
/// it is visited, and a visitor that takes the record leaves its own buffer in its place.
struct View::Batch {
    std::vector<RecordNumber> rows;
    std::string keys; ///< of the rows' entries, each of the same length
    std::size_t rowsPerSlice = 1;
    std::vector<std::uint32_t> changed; ///< rows changed by another user since their entries were read
    std::string keysInFile;
    Held held;                                  ///< the saved records shown
    std::vector<HeldRow> shown;                 ///< where each lies in `held`, and the bytes that it takes
    std::map<std::uint32_t, Record> shownApart; ///< pending changes, and records that changed meanwhile
    std::vector<std::uint32_t> shownAt;         ///< for each row: its record in `shown`
    std::vector<HeldRow> shownInOrder;          ///< the rows shown, with where their records are held
    std::vector<Rows::InFile> inFile;           ///< the rows without a pending change, in the file's order
    std::vector<std::uint32_t> counts;          ///< room for putting them in that order
    Record record;

    std::size_t keyLength() const { return keys.size() / rows.size(); }
    Entry entryAt(std::uint32_t place) const {
        const std::size_t each = keyLength();
        return Entry{std::string_view(keys).substr(place * each, each), rows[place]};
    }
};

void View::pass(const std::function<void(RecordNumber, Record&)>& visit) {
    const std::size_t length = rows_.table().layout().recordLength();
    const std::size_t fewest = std::clamp<std::size_t>(heldAtMost_ / length, 1, firstRows);
    std::size_t batchSize = fewest;
    if (tag_ || rows_.isSelection())
        batchSize = std::clamp<std::size_t>((std::size_t{rows_.count()} + 1) / 2, fewest, mostRows);
    Batch batch;
    const auto visitBatch = [&] {
        const std::size_t held = visitShown(batch, visit);
        // Bytes held for each row, and a ninth to spare for a filter that shows more further on.
        const double perRow =
            std::max(static_cast<double>(held) / static_cast<double>(batch.rows.size()), 1e-9);
        batchSize =
            static_cast<std::size_t>(std::clamp(static_cast<double>(heldAtMost_) * 8 / 9 / perRow,
                                                static_cast<double>(fewest), static_cast<double>(mostRows)));
        batch.rows.clear();
        batch.keys.clear();
    };
    order_->walk(range_, ascending_, [&](Entry entry) {
        if (batch.rows.empty()) {
            batch.rows.reserve(batchSize);
            batch.keys.reserve(std::min(batchSize * entry.key.size(), mostKeyBytes) + entry.key.size());
        }
        batch.rows.push_back(static_cast<RecordNumber>(entry.record));
        batch.keys += entry.key;
        if (batch.rows.size() >= batchSize || batch.keys.size() >= mostKeyBytes)
            visitBatch();
        return false;
    });
    if (!batch.rows.empty())
        visitBatch();
}

std::size_t View::visitShown(Batch& batch, const std::function<void(RecordNumber, Record&)>& visit) {
    const std::size_t length = rows_.table().layout().recordLength();
    // The batch's rows are taken in slices, and the records of each are held apart from the others': the
    // rows are visited in order through a few parts of the memory in turn, not all over it. A slice's
    // records would take at most twice what a batch may hold, were every one shown and held whole, and there
    // are few slices, since each begins a block of its own.
    const std::size_t mostRowsPerSlice = std::max<std::size_t>(heldAtMost_ / heldLength(length), 1) * 2;
    const std::size_t slices =
        std::min((batch.rows.size() + mostRowsPerSlice - 1) / mostRowsPerSlice, mostSlices);
    batch.rowsPerSlice = (batch.rows.size() + slices - 1) / slices;
    batch.held.clear(slices, length);
    batch.shown.clear();
    batch.changed.clear();
    takePending(batch);
    gatherInFileOrder(batch);
    std::size_t read = 0;
    if (!holdShown(batch, read))
        return visitInParts(batch, read, visit);
    for (const std::uint32_t place : batch.changed)
        if (rows_.load(batch.rows[place], batch.record); shows(rows_.view(batch.record)))
            batch.shownApart.insert_or_assign(place, batch.record);
    visitHeld(batch, visit);
    return batch.held.size() + batch.shownApart.size() * length;
}

void View::takePending(Batch& batch) {
    batch.shownApart.clear();
    if (rows_.changes().empty())
        return;
    for (std::uint32_t place = 0; place < batch.rows.size(); ++place)
        if (const Change* change = rows_.changeOf(batch.rows[place])) {
            const RecordView pending = rows_.view(change->row);
            if (!order_->agrees(batch.entryAt(place), pending)) {
                if (order_->confirm(batch.entryAt(place)))
                    batch.changed.push_back(place);
            } else if (shows(pending)) {
                batch.shownApart.emplace(place, change->row);
            }
        }
}

void View::gatherInFileOrder(Batch& batch) const {
    rows_.inFileOrder(batch.rows, batch.inFile, batch.counts);
    const std::size_t keyLength = batch.keyLength();
    batch.keysInFile.resize(batch.inFile.size() * keyLength);
    char* out = batch.keysInFile.data();
    const char* keys = batch.keys.data();
    for (const Rows::InFile& each : batch.inFile) {
        std::memcpy(out, keys + std::size_t{each.place} * keyLength, keyLength);
        out += keyLength;
    }
}

bool View::holdShown(Batch& batch, std::size_t& read) {
    const std::size_t keyLength = batch.keyLength();
    return rows_.readInFileOrder(batch.inFile, [&](std::size_t nth, const RecordView& record) {
        const std::uint32_t place = batch.inFile[nth].place;
        const Entry entry{std::string_view(batch.keysInFile).substr(nth * keyLength, keyLength),
                          batch.inFile[nth].row};
        if (!order_->agrees(entry, record)) {
            if (order_->confirm(entry))
                batch.changed.push_back(place);
        } else if (shows(record)) {
            const std::size_t slice = place / batch.rowsPerSlice;
            const std::size_t before = batch.held.size();
            const char* const at = batch.held.hold(slice, record.bytes);
            if (batch.held.size() > heldAtMost_ && !batch.shown.empty()) {
                batch.held.drop(slice, at);
                return false;
            }
            batch.shown.push_back({place, static_cast<std::uint32_t>(batch.held.size() - before), at});
        }
        ++read;
        return true;
    });
}

std::size_t View::visitInParts(Batch& batch, std::size_t read,
                               const std::function<void(RecordNumber, Record&)>& visit) {
    // More are shown than the batch before said: the batch is taken again in parts, one after the other, as
    // many as the records read so far say will fit.
    const std::size_t keyLength = batch.keyLength();
    const double shownPerRead = static_cast<double>(batch.held.size()) / static_cast<double>(read);
    const auto parts =
        static_cast<std::size_t>(std::clamp(std::ceil(shownPerRead * static_cast<double>(batch.rows.size()) /
                                                      (static_cast<double>(heldAtMost_) * 8 / 9)),
                                            2.0, static_cast<double>(batch.rows.size())));
    batch.held = Held();
    std::vector<HeldRow>().swap(batch.shown);
    std::string().swap(batch.keysInFile);
    std::vector<Rows::InFile>().swap(batch.inFile);
    std::vector<std::uint32_t>().swap(batch.counts);
    Batch part;
    std::size_t held = 0;
    for (std::size_t nth = 0; nth < parts; ++nth) {
        const std::size_t from = batch.rows.size() * nth / parts;
        const std::size_t to = batch.rows.size() * (nth + 1) / parts;
        part.rows.assign(batch.rows.begin() + from, batch.rows.begin() + to);
        part.keys.assign(batch.keys, from * keyLength, (to - from) * keyLength);
        held += visitShown(part, visit);
    }
    return held;
}

void View::visitHeld(Batch& batch, const std::function<void(RecordNumber, Record&)>& visit) {
    const std::size_t length = rows_.table().layout().recordLength();
    batch.shownAt.assign(batch.rows.size(), notShown);
    for (std::uint32_t nth = 0; nth < batch.shown.size(); ++nth)
        batch.shownAt[batch.shown[nth].place] = nth;
    for (const auto& [place, apart] : batch.shownApart)
        batch.shownAt[place] = apartShown;
    // The records shown lie all over the memory: where each is held is gathered in the order of their rows,
    // and each is asked for a few rows before it is visited.
    batch.shownInOrder.clear();
    for (std::uint32_t place = 0; place < batch.rows.size(); ++place)
        if (const std::uint32_t at = batch.shownAt[place]; at == apartShown)
            batch.shownInOrder.push_back({place, 0, nullptr});
        else if (at != notShown)
            batch.shownInOrder.push_back(batch.shown[at]);
    const std::size_t shownCount = batch.shownInOrder.size();
    for (std::size_t nth = 0; nth < shownCount; ++nth) {
        if (nth + recordsAhead < shownCount) {
            // Each line of the memory that the record touches, the last one too.
            const HeldRow& ahead = batch.shownInOrder[nth + recordsAhead];
            const auto first = reinterpret_cast<std::uintptr_t>(ahead.at) & ~std::uintptr_t{63};
            for (std::uintptr_t line = first; line < reinterpret_cast<std::uintptr_t>(ahead.at) + ahead.size;
                 line += 64)
                __builtin_prefetch(reinterpret_cast<const char*>(line));
        }
        const HeldRow& each = batch.shownInOrder[nth];
        if (each.at) {
            restoreRecord(each.at, length, batch.record.bytes);
            batch.record.newMemos.clear();
            visit(batch.rows[each.place], batch.record);
        } else {
            visit(batch.rows[each.place], batch.shownApart.at(each.place));
        }
    }
}

void View::forEach(const std::function<void(const RecordView&)>& visit) {
    pass([&](RecordNumber, const Record& record) { visit(rows_.view(record)); });
}

void View::standOnEach(const std::function<void()>& visit) {
    bool empty = true;
    pass([&](RecordNumber row, Record& record) {
        empty = false;
        std::swap(record_, record); // keeps both buffers for the rows that follow
        row_ = row;
        bof_ = placeKnown_ = false;
        visit();
    });
    goToEof(empty);
}

} // namespace tables
