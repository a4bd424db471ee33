#include "platform/tables/view/view.hpp"

#include "platform/tables/view/held_record.hpp"
#include "platform/tables/view/overflow_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tables {
namespace {

// A pass takes in the rows a batch at a time, and holds the records of a batch that are shown until it visits
// them in order. Where the rows come in the order of the file, the first batch is as many rows as would fill
// the table's `Holding::shownRecords` were every one shown, up to `firstRows`, and each later one as many as
// would fill most of it, with their entries, were they shown as often as in the batch before. In any other
// order each batch is a sweep over the file, and takes in as many rows as it may, up to `mostRowsAtOnce` or
// `mostKeyBytesAtOnce`, so that the table is read once. In either order the records shown that do not fit
// beside the batch's rows and keys go to a file of the pass's own and are read back a slice at a time. Where
// that file cannot be made or written, or gives back less than went to it, the rows not visited yet are taken
// again in parts, each of as many rows as the records read so far say will fit, and the batches after are
// sized as in the order of the file.
constexpr std::size_t firstRows = 50'000;
constexpr std::size_t mostRows = 500'000;
constexpr std::size_t mostKeyBytes = 16 << 20;
constexpr std::size_t mostRowsAtOnce = 4'000'000;
constexpr std::size_t mostKeyBytesAtOnce = 64 << 20;

// Where a row of a batch finds its record, when not among the saved records shown.
constexpr std::uint32_t notShown = UINT32_MAX;
constexpr std::uint32_t apartShown = UINT32_MAX - 1;

// How many records shown ahead of the one visited are asked for from memory.
constexpr std::size_t recordsAhead = 4;
/// How many keys of the records next in the order of the file are gathered at a time.
constexpr std::size_t keysAhead = 512;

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
    if (order_->agrees(entry.key, rows_.view(candidate_)))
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

/// Blocks of records that the passes of this thread in the order of a tag or a selection have let go of, for
/// the next passes to take again rather than afresh from the system, which would clear each page of them
/// first; up to `mostSpareBlocks`. Such a pass takes all its rows at once, and so has no batch after the
/// first to take them again; one in the order of the file, as an import's, keeps its blocks from batch to
/// batch, and lets them go at its end.
using Blocks = std::vector<std::unique_ptr<char[]>>;
constexpr std::size_t spareBlockSize = 64 * 1024;
constexpr std::size_t mostSpareBlocks = 256;
thread_local Blocks spareBlocks;

/// The records that a batch shows, held in blocks small enough that the memory that they take comes back for
/// the next pass rather than afresh from the system. Each slice of the batch's rows has blocks of its own,
/// in which its records lie one after the other in the order of the file, and which it can let go of alone.
class Held {
public:
    /// Lets go of all, and makes ready `slices` of rows for records of `length` bytes, of which at most about
    /// `atMost` bytes are held.
    void clear(std::size_t slices, std::size_t length, std::size_t atMost) {
        if (const std::size_t size = std::max(std::min(block, atMost / 16), heldLength(length));
            size != blockSize_) {
            letGo();
            blockSize_ = size;
        }
        most_ = heldLength(length);
        size_ = 0;
        spare_.clear();
        for (const auto& each : blocks_)
            spare_.push_back(each.get());
        slices_.assign(slices, Slice{});
    }
    /// Bytes held, of all slices or of one.
    std::size_t size() const { return size_; }
    /// Bytes of the blocks that the slices have taken, filled or not.
    std::size_t taken() const { return (blocks_.size() - spare_.size()) * blockSize_; }
    std::size_t size(std::size_t slice) const { return slices_[slice].size; }
    /// Holds the record among those of the slice, and returns where it lies.
    const char* hold(std::size_t slice, std::string_view record) {
        Slice& end = slices_[slice];
        if (end.room < most_) {
            if (!end.blocks.empty())
                end.blocks.back().second = blockSize_ - end.room;
            end.at = spareBlock();
            end.blocks.emplace_back(end.at, 0);
            end.room = blockSize_;
        }
        char* const at = end.at;
        const std::size_t taken = holdRecord(record, at);
        end.at += taken;
        end.room -= taken;
        end.size += taken;
        size_ += taken;
        return at;
    }
    /// Lets go of the last record held in the slice, which lies at `at`.
    void drop(std::size_t slice, const char* at) {
        Slice& end = slices_[slice];
        const auto taken = static_cast<std::size_t>(end.at - at);
        end.at -= taken;
        end.room += taken;
        end.size -= taken;
        size_ -= taken;
    }
    /// Lets go of the records of the slice, whose blocks go to the others.
    void release(std::size_t slice) {
        Slice& end = slices_[slice];
        for (const auto& [at, used] : end.blocks)
            spare_.push_back(at);
        size_ -= end.size;
        end = Slice{};
    }
    /// Hands each block of the slice to `take` with the bytes that its records fill, in the order of the
    /// file.
    template <class Take>
    void forEachBlock(std::size_t slice, Take take) const {
        const Slice& end = slices_[slice];
        for (std::size_t nth = 0; nth < end.blocks.size(); ++nth)
            take(end.blocks[nth].first,
                 nth + 1 < end.blocks.size() ? end.blocks[nth].second : blockSize_ - end.room);
    }
    std::size_t blockSize() const { return blockSize_; }
    /// Room of a block's bytes that no slice has taken, until `clear`.
    char* spareBlock() {
        if (spare_.empty()) {
            if (blockSize_ == spareBlockSize && !spareBlocks.empty()) {
                blocks_.push_back(std::move(spareBlocks.back()));
                spareBlocks.pop_back();
            } else {
                blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize_));
            }
            return blocks_.back().get();
        }
        char* const block = spare_.back();
        spare_.pop_back();
        return block;
    }

    Held() = default;
    Held(Held&&) = delete;
    Held& operator=(Held&& other) noexcept {
        letGo();
        blocks_ = std::move(other.blocks_);
        blockSize_ = other.blockSize_;
        keeps_ = other.keeps_;
        return *this;
    }
    /// Whether the blocks go to the next passes at the end.
    void keepBlocks(bool keeps) { keeps_ = keeps; }
    ~Held() { letGo(); }

private:
    static constexpr std::size_t block = spareBlockSize;

    void letGo() {
        if (keeps_ && blockSize_ == spareBlockSize)
            while (!blocks_.empty() && spareBlocks.size() < mostSpareBlocks) {
                spareBlocks.push_back(std::move(blocks_.back()));
                blocks_.pop_back();
            }
        blocks_.clear();
        spare_.clear();
        slices_.clear();
        size_ = 0;
    }

    /// Where the next record of a slice goes, and the room left there.
    struct Slice {
        char* at = nullptr;
        std::size_t room = 0;
        std::size_t size = 0;
        std::vector<std::pair<char*, std::size_t>> blocks; ///< and the bytes filled in each but the last
    };

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<char*> spare_; ///< the blocks that no slice has taken
    std::size_t blockSize_ = 0;
    std::size_t most_ = 0; ///< that a record takes
    std::vector<Slice> slices_;
    std::size_t size_ = 0;
    bool keeps_ = false;
};

/// A row shown, by its place in the batch, and where its record is held and how many bytes it takes there,
/// unless it is held apart.
struct HeldRow {
    std::uint32_t place;
    std::uint32_t size;
    const char* at;
};

/// What a batch holds for each of its rows while it reads their records: the row, its key, and its place in
/// the order of the file. Once they are read, the last gives way to where the row's record is held.
constexpr std::size_t entryBytes(std::size_t keyLength) {
    return sizeof(RecordNumber) + keyLength + sizeof(Rows::InFile);
}

} // namespace

/// What a pass holds for a batch, kept from one to the next. The saved records shown are read in the order of
/// the file and held one after the other without their words of blanks; each is restored into one buffer as
/// it is visited, and a visitor that takes the record leaves its own buffer in its place.
struct View::Batch {
    std::vector<RecordNumber> rows;
    std::string keys; ///< of the rows' entries, each of the same length
    std::size_t rowsPerSlice = 1;
    /// The slice of a row by its place in the batch, in 32 bits, which the processor divides much sooner.
    std::size_t sliceOf(std::uint32_t place) const {
        return place / static_cast<std::uint32_t>(rowsPerSlice);
    }
    std::vector<std::uint32_t> changed; ///< rows changed by another user since their entries were read
    Held held;                          ///< the saved records shown
    std::vector<HeldRow> shown;         ///< where each lies in `held`, and the bytes that it takes
    std::map<std::uint32_t, Record> shownApart; ///< pending changes, and records that changed meanwhile
    std::vector<std::uint32_t> shownAt;         ///< for each row visited: its record in `shown`
    std::vector<HeldRow> shownInOrder;          ///< those of a slice of the rows visited, in their order
    std::vector<Rows::InFile> inFile;           ///< the rows without a pending change, in the file's order
    std::vector<std::uint32_t> counts;          ///< room for putting them in that order
    Record record;
    /// Where the records shown that did not fit went, once any did not; kept for the batches that follow.
    std::unique_ptr<OverflowFile> aside;
    bool mayOverflow = true; ///< false once no such file could be made or written, and in a part of a batch
    /// Where each slice's records lie in the file, in runs that each fill at most a block; and where their
    /// places in the batch with the bytes that each takes lie there too, in the same order, with their
    /// number.
    std::vector<std::vector<std::pair<std::uint64_t, std::size_t>>> asideBySlice;
    std::vector<std::vector<std::pair<std::uint64_t, std::size_t>>> asideRows;
    /// Of each slice whose records go to the file, the places and sizes of those held since they last went.
    std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> asidePlaced;
    std::size_t asidePlacedCount = 0; ///< of them all
    std::size_t asideBytes = 0;       ///< of records held that went to the file
    std::size_t resident = 0;         ///< the slices before this one keep their records in memory
    std::size_t room = 0;             ///< for the records held and where they lie, beside the entries

    /// 0 once the keys are let go of.
    std::size_t keyLength() const { return keys.size() / rows.size(); }
    /// Of the blocks taken for the records shown, filled or not, and of where each lies in them.
    std::size_t heldBytes() const {
        return held.taken() + shown.size() * sizeof(HeldRow) +
               asidePlacedCount * sizeof(decltype(asidePlaced)::value_type::value_type);
    }
    Entry entryAt(std::uint32_t place) const {
        const std::size_t each = keyLength();
        return Entry{std::string_view(keys).substr(place * each, each), rows[place]};
    }
};

void View::pass(const std::function<void(RecordNumber, Record&)>& visit) {
    const std::size_t length = rows_.table().layout().recordLength();
    const std::size_t fewest = std::clamp<std::size_t>(heldAtMost_ / length, 1, firstRows);
    const bool sweeps = tag_ || rows_.isSelection();
    Batch batch;
    batch.held.keepBlocks(sweeps);
    const auto atOnce = [&] { return sweeps && batch.mayOverflow; };
    std::size_t batchSize = sweeps ? std::clamp<std::size_t>(rows_.count(), fewest, mostRowsAtOnce) : fewest;
    const auto visitBatch = [&] {
        const std::size_t held = visitShown(batch, visit);
        // Bytes held for each row, its entry among them, and a ninth to spare for a filter that shows more
        // further on.
        const double perRow = static_cast<double>(held) / static_cast<double>(batch.rows.size()) +
                              static_cast<double>(entryBytes(batch.keyLength()));
        if (!atOnce())
            batchSize = static_cast<std::size_t>(std::clamp(static_cast<double>(heldAtMost_) * 8 / 9 / perRow,
                                                            static_cast<double>(fewest),
                                                            static_cast<double>(mostRows)));
        batch.rows.clear();
        batch.keys.clear();
    };
    // Room for the rows that the key range is likely to hold, and a little more; a batch that takes more
    // grows.
    std::size_t likely = batchSize;
    if (sweeps) {
        const double share =
            std::clamp(order_->shareBefore(range_.high) - order_->shareBefore(range_.low), 0.0, 1.0);
        likely = static_cast<std::size_t>(share * 1.1 * static_cast<double>(rows_.count())) + fewest;
    }
    order_->walk(range_, ascending_, [&](Entry entry) {
        const std::size_t mostKeys = atOnce() ? mostKeyBytesAtOnce : mostKeyBytes;
        if (batch.rows.empty()) {
            const std::size_t rows = std::min(batchSize, likely);
            batch.rows.reserve(rows);
            batch.keys.reserve(std::min(rows * entry.key.size(), mostKeys) + entry.key.size());
        }
        batch.rows.push_back(static_cast<RecordNumber>(entry.record));
        batch.keys += entry.key;
        if (batch.rows.size() >= batchSize || batch.keys.size() >= mostKeys)
            visitBatch();
        return false;
    });
    if (!batch.rows.empty())
        visitBatch();
}

std::size_t View::visitShown(Batch& batch, const std::function<void(RecordNumber, Record&)>& visit) {
    const std::size_t length = rows_.table().layout().recordLength();
    // The batch's rows are taken in slices, each of as many rows as would fill 7/32 of what a pass may hold
    // were every record shown and held whole, and the records of each are held in blocks of their own:
    // the rows are visited in order through a few parts of the memory in turn, not all over it, and the
    // records of a slice that went to the file come back from it together, in less room than a pass may hold.
    batch.rowsPerSlice = std::clamp<std::size_t>(heldAtMost_ / 32 * 7 / heldLength(length), 1, UINT32_MAX);
    const std::size_t slices = (batch.rows.size() + batch.rowsPerSlice - 1) / batch.rowsPerSlice;
    batch.held.clear(slices, length, heldAtMost_);
    batch.shown.clear();
    batch.changed.clear();
    batch.asideBySlice.assign(slices, {});
    batch.asideRows.assign(slices, {});
    batch.asidePlaced.assign(slices, {});
    batch.asidePlacedCount = 0;
    batch.asideBytes = 0;
    batch.resident = slices;
    batch.room =
        std::max(heldAtMost_ - std::min(heldAtMost_, batch.rows.size() * entryBytes(batch.keyLength())),
                 heldAtMost_ / 4);
    if (batch.aside)
        batch.aside->rewind();
    takePending(batch);
    gatherInFileOrder(batch);
    std::size_t read = 0;
    if (!holdShown(batch, read) || (batch.asideBytes > 0 && !setAside(batch, 0)))
        return visitInParts(batch, read, visit);
    if (batch.inFile.capacity() > mostRows)
        std::vector<Rows::InFile>().swap(batch.inFile);
    decltype(batch.asidePlaced)().swap(batch.asidePlaced); // all of them are in the file by now
    for (const std::uint32_t place : batch.changed)
        if (rows_.load(batch.rows[place], batch.record); shows(rows_.view(batch.record)))
            batch.shownApart.insert_or_assign(place, batch.record);
    const std::size_t bookkeeping = (batch.shown.size() + batch.shownApart.size()) * sizeof(HeldRow);
    if (batch.asideBytes == 0) {
        // Nothing goes back to the table for the rows now: a batch of more rows than a pass in the order of
        // the file takes at a time lets go of their keys before it visits them.
        if (batch.rows.size() > mostRows)
            std::string().swap(batch.keys);
        visitHeld(batch, 0, batch.rows.size(), visit);
        return batch.held.size() + batch.shownApart.size() * length + bookkeeping;
    }
    // The slices kept in memory come first; then their memory goes to each of the others in turn, as its
    // records are read back.
    const std::size_t resident = std::min(batch.resident * batch.rowsPerSlice, batch.rows.size());
    visitHeld(batch, 0, resident, visit);
    const std::size_t inMemory = batch.held.size();
    for (std::size_t slice = batch.resident; slice < slices; ++slice) {
        batch.held.clear(slices, length, heldAtMost_);
        try {
            readBack(batch, slice);
        } catch (const Error&) {
            // The file lost what went to it: the rows not visited yet come from the table again, in parts.
            const std::size_t from = slice * batch.rowsPerSlice;
            const std::size_t all = batch.rows.size();
            batch.rows.erase(batch.rows.begin(), batch.rows.begin() + static_cast<std::ptrdiff_t>(from));
            batch.keys.erase(0, from * (batch.keys.size() / all));
            batch.aside.reset();
            batch.mayOverflow = false;
            return inMemory + visitInParts(batch, all, visit);
        }
        visitHeld(batch, slice * batch.rowsPerSlice,
                  std::min((slice + 1) * batch.rowsPerSlice, batch.rows.size()), visit);
    }
    return batch.asideBytes + inMemory + batch.shownApart.size() * length + bookkeeping;
}

void View::takePending(Batch& batch) {
    batch.shownApart.clear();
    if (rows_.changes().empty())
        return;
    for (std::uint32_t place = 0; place < batch.rows.size(); ++place)
        if (const Change* change = rows_.changeOf(batch.rows[place])) {
            const RecordView pending = rows_.view(change->row);
            if (!order_->agrees(batch.entryAt(place).key, pending)) {
                if (order_->confirm(batch.entryAt(place)))
                    batch.changed.push_back(place);
            } else if (shows(pending)) {
                batch.shownApart.emplace(place, change->row);
            }
        }
}

void View::gatherInFileOrder(Batch& batch) const {
    rows_.inFileOrder(batch.rows, batch.inFile, batch.counts);
    // A batch of the whole table lets go of its counts at once; the smaller ones of a pass in the order of
    // the file keep theirs for the next batch.
    if (batch.counts.size() > mostRows)
        std::vector<std::uint32_t>().swap(batch.counts);
}

bool View::holdShown(Batch& batch, std::size_t& read) {
    // The keys lie in the order of the tag, all over the batch's: those of the next records in the order of
    // the file are gathered a few at a time, which the processor can fetch from memory together.
    const std::size_t keyLength = batch.keyLength();
    std::string ahead(keysAhead * keyLength, '\0');
    std::size_t aheadFrom = 0;
    std::size_t aheadTo = 0;
    return rows_.readInFileOrder(batch.inFile, [&](std::size_t nth, const RecordView& record) {
        if (nth >= aheadTo) {
            aheadFrom = nth;
            aheadTo = std::min(nth + keysAhead, batch.inFile.size());
            for (std::size_t each = aheadFrom; each < aheadTo; ++each)
                std::memcpy(ahead.data() + (each - aheadFrom) * keyLength,
                            batch.keys.data() + std::size_t{batch.inFile[each].place} * keyLength, keyLength);
        }
        const std::uint32_t place = batch.inFile[nth].place;
        if (!order_->agrees(std::string_view(ahead).substr((nth - aheadFrom) * keyLength, keyLength),
                            record)) {
            if (order_->confirm(batch.entryAt(place)))
                batch.changed.push_back(place);
        } else if (shows(record)) {
            const std::size_t slice = batch.sliceOf(place);
            std::size_t before = batch.held.size();
            const char* at = batch.held.hold(slice, record.bytes);
            if (batch.heldBytes() > batch.room && (!batch.shown.empty() || batch.asidePlacedCount > 0)) {
                batch.held.drop(slice, at);
                // A quarter of the room goes at least, and less as the end of the sweep nears, so that few
                // more go than must.
                const std::size_t left = batch.inFile.size() - nth;
                if (!setAside(batch, std::max(batch.room / 4 * left / batch.inFile.size(), batch.room / 32)))
                    return false;
                before = batch.held.size();
                at = batch.held.hold(slice, record.bytes);
            }
            const auto size = static_cast<std::uint32_t>(batch.held.size() - before);
            if (slice < batch.resident) {
                batch.shown.push_back({place, size, at});
            } else {
                batch.asidePlaced[slice].emplace_back(place, size);
                ++batch.asidePlacedCount;
            }
        }
        ++read;
        return true;
    });
}

bool View::setAside(Batch& batch, std::size_t leastOut) {
    if (!batch.aside && batch.mayOverflow)
        batch.aside = OverflowFile::make(rows_.table().store().files().system,
                                         rows_.table().store().files().holding.overflowFolder);
    if (!batch.aside) {
        batch.mayOverflow = false;
        return false;
    }
    // The slices that are visited last go to the file: while those that do hold less than the least asked
    // for, the last of the others goes too, so that the file is written to seldom.
    const std::size_t slices = batch.asideBySlice.size();
    std::size_t out = 0;
    for (std::size_t slice = batch.resident; slice < slices; ++slice)
        out += batch.held.size(slice);
    const std::size_t wasResident = batch.resident;
    while (batch.resident > 0 && out < leastOut)
        out += batch.held.size(--batch.resident);
    // Their records go out a block at a time, slice by slice, and after those of each slice their places and
    // sizes, in the order of the file. Those of the slices that were kept in memory until now leave `shown`,
    // and those of the others were kept apart as they came.
    if (batch.resident < wasResident) {
        const std::size_t firstAside = batch.resident * batch.rowsPerSlice;
        for (const HeldRow& each : batch.shown)
            if (each.place >= firstAside) {
                batch.asidePlaced[batch.sliceOf(each.place)].emplace_back(each.place, each.size);
                ++batch.asidePlacedCount;
            }
        std::erase_if(batch.shown, [&](const HeldRow& each) { return each.place >= firstAside; });
    }
    // They are written together, in as few calls as the system takes.
    std::vector<std::string_view> pieces;
    std::uint64_t end = batch.aside->end();
    const auto piece = [&](const char* at, std::size_t bytes) {
        pieces.emplace_back(at, bytes);
        end += bytes;
    };
    for (std::size_t slice = batch.resident; slice < slices; ++slice) {
        batch.held.forEachBlock(slice, [&](const char* at, std::size_t used) {
            if (used == 0)
                return;
            batch.asideBySlice[slice].emplace_back(end, used);
            piece(at, used);
        });
        const auto& placed = batch.asidePlaced[slice];
        if (placed.empty())
            continue;
        batch.asideRows[slice].emplace_back(end, placed.size());
        piece(reinterpret_cast<const char*>(placed.data()), placed.size() * sizeof(placed[0]));
    }
    try {
        batch.aside->write(pieces);
    } catch (const Error&) {
        // As from a folder that cannot be written: the batch is taken again in parts that fit.
        batch.aside.reset();
        batch.mayOverflow = false;
        return false;
    }
    for (std::size_t slice = batch.resident; slice < slices; ++slice) {
        batch.held.release(slice);
        batch.asidePlacedCount -= batch.asidePlaced[slice].size();
        // Its memory goes too, as it is no longer counted against the limit.
        std::vector<std::pair<std::uint32_t, std::uint32_t>>().swap(batch.asidePlaced[slice]);
    }
    batch.asideBytes += out;
    return true;
}

void View::readBack(Batch& batch, std::size_t slice) {
    batch.shown.clear();
    std::size_t count = 0;
    for (const auto& [offset, placed] : batch.asideRows[slice])
        count += placed;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> rows(count);
    count = 0;
    for (const auto& [offset, placed] : batch.asideRows[slice]) {
        batch.aside->read(offset, {reinterpret_cast<char*>(rows.data() + count), placed * sizeof(rows[0])});
        count += placed;
    }
    std::size_t nth = 0;
    // The runs, each at most a block, go one after the other into as few blocks as take them, and those
    // that lie one after the other in the file are read together.
    char* block = nullptr;
    std::size_t room = 0;
    std::vector<std::span<char>> pieces;
    std::uint64_t from = 0;
    std::uint64_t end = 0;
    for (const auto& [offset, length] : batch.asideBySlice[slice]) {
        if (room < length) {
            block = batch.held.spareBlock();
            room = batch.held.blockSize();
        }
        if (offset != end) {
            batch.aside->read(from, pieces);
            pieces.clear();
            from = offset;
        }
        pieces.emplace_back(block, length);
        end = offset + length;
        for (std::size_t at = 0; at < length; at += rows[nth++].second)
            batch.shown.push_back({rows[nth].first, rows[nth].second, block + at});
        block += length;
        room -= length;
    }
    batch.aside->read(from, pieces);
}

std::size_t View::visitInParts(Batch& batch, std::size_t read,
                               const std::function<void(RecordNumber, Record&)>& visit) {
    // More are shown than the batch before said, and no file takes them, or the file lost them: the batch's
    // rows are taken again in parts, one after the other, as many as the records read so far say will fit.
    const std::size_t keyLength = batch.keyLength();
    const double shownPerRead =
        static_cast<double>(batch.asideBytes + batch.held.size()) / std::max(static_cast<double>(read), 1.0);
    const auto parts = static_cast<std::size_t>(std::clamp(
        std::ceil(shownPerRead * static_cast<double>(batch.rows.size()) /
                  (static_cast<double>(batch.room) * 8 / 9)),
        std::min(2.0, static_cast<double>(batch.rows.size())), static_cast<double>(batch.rows.size())));
    batch.held = Held();
    std::vector<HeldRow>().swap(batch.shown);
    std::vector<Rows::InFile>().swap(batch.inFile);
    std::vector<std::uint32_t>().swap(batch.counts);
    Batch part;
    part.mayOverflow = false;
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

void View::visitHeld(Batch& batch, std::size_t from, std::size_t to,
                     const std::function<void(RecordNumber, Record&)>& visit) {
    const std::size_t length = rows_.table().layout().recordLength();
    batch.shownAt.assign(to - from, notShown);
    for (std::uint32_t nth = 0; nth < batch.shown.size(); ++nth)
        batch.shownAt[batch.shown[nth].place - from] = nth;
    for (auto apart = batch.shownApart.lower_bound(static_cast<std::uint32_t>(from));
         apart != batch.shownApart.end() && apart->first < to; ++apart)
        batch.shownAt[apart->first - from] = apartShown;
    // The records shown lie all over the memory: where each is held is gathered in the order of their rows, a
    // slice at a time, and each is asked for a few rows before it is visited.
    for (std::size_t start = from; start < to; start += batch.rowsPerSlice) {
        const std::size_t end = std::min(start + batch.rowsPerSlice, to);
        batch.shownInOrder.clear();
        for (auto place = static_cast<std::uint32_t>(start); place < end; ++place)
            if (const std::uint32_t at = batch.shownAt[place - from]; at == apartShown)
                batch.shownInOrder.push_back({place, 0, nullptr});
            else if (at != notShown)
                batch.shownInOrder.push_back(batch.shown[at]);
        const std::size_t shownCount = batch.shownInOrder.size();
        for (std::size_t nth = 0; nth < shownCount; ++nth) {
            if (nth + recordsAhead < shownCount) {
                // Each line of the memory that the record touches, the last one too.
                const HeldRow& ahead = batch.shownInOrder[nth + recordsAhead];
                const auto first = reinterpret_cast<std::uintptr_t>(ahead.at) & ~std::uintptr_t{63};
                for (std::uintptr_t line = first;
                     line < reinterpret_cast<std::uintptr_t>(ahead.at) + ahead.size; line += 64)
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
