/*
 * Reads, counts, locks and repairs the records of a table file that other programs may be writing
 * at the same time. `judge` compares the count in the header with the length of the file and
 * leaves its verdict in members that `count`, `miscounted` and `countFinding` then use. Reads of
 * records pass through `readExactly`, which lays finished bytes over what the file holds, and then
 * note a record whose first byte is wrong, for this opening and for the whole program. What cuts
 * the file needs the header lock or an exclusive opening.
 */
#include "platform/tables/storage/record_file.hpp"

#include "platform/tables/files/bytes.hpp"

#include <algorithm>
#include <cassert>
#include <map>
#include <mutex>
#include <utility>

namespace tables {
namespace {

// The sibling programs lock these bytes: downward in a table with an index, upward in one without.
constexpr std::uint64_t indexedHeaderLock = 0x7FFFFFFE;
// Ends at 0x7FFFFFFD, the byte of record 1 and the one just below the header lock, so locking the
// table leaves the header free.
constexpr ByteRange indexedTableLock{0x77FFFFFF, 0x07FFFFFF};
constexpr std::uint64_t plainHeaderLock = 0x40000000;
// Runs from just above the header lock up to 0x7FFFFFFD.
constexpr ByteRange plainTableLock{0x40000001, 0x3FFFFFFD};

constexpr std::size_t scanSize = 256 * 1024;

/// The first record damaged in itself that any opening of each table in the program has met, by its file.
std::mutex damagedLock;
// Touched only under `damagedLock`. It holds the record's number without a verdict, so another
// opening reads the record again to learn whether it is still damaged.
std::map<Path, RecordNumber> damagedRecords;

const std::string markedMend = sayMend(Finding::Mend::RestoreFile);

std::string wholeRecordsText(RecordNumber count) {
    return std::to_string(count) + (count == 1 ? " whole record" : " whole records");
}

std::string damagedRecord(RecordNumber record) {
    return "nothing here can read back its record " + std::to_string(record);
}

std::string readHeader(const Path& path, File& file) {
    std::string header(Layout::fixedPart, '\0');
    // The fixed part is read first because its bytes 8 and 9 give the length of the whole header,
    // which the second read then fetches from the start.
    if (file.read(0, header) == header.size()) {
        header.resize(littleEndian(header, 8, 2));
        if (file.read(0, header) == header.size())
            return header;
    }
    throw Damaged(path, "it is not a table, or is cut short");
}

} // namespace

RecordFile::RecordFile(const Path& path, File& file, Patience patience, Sharing sharing)
    : file_(file), layout_(readHeader(path, file), path), patience_(patience), sharing_(sharing) {
    // Only the newer form marks a field of characters as binary, in the flags of its descriptor.
    const bool flagged = (layout_.header()[0] & 0xF0) == 0x30;
    for (std::size_t n = 0; n < layout_.columns().size(); ++n) {
        const Column& column = layout_.columns()[n];
        const char type = static_cast<char>(column.field.type);
        // Descriptors of 32 bytes follow the fixed part, with the flags at byte 18 of each, so the
        // third column has its flags at 2 * 32 + 18 = 82 past the fixed part. Hidden columns are
        // stepped over only after this, as they take up a descriptor too.
        const bool binary = flagged && (layout_.header()[Layout::fixedPart + n * 32 + 18] & 4) != 0;
        // `damageOf` searches these fields for zero bytes. Other types stay out because zeros are
        // ordinary there: an Integer of 1 is stored as 01 00 00 00.
        if (!column.hidden && !binary && std::string_view("CNFD").find(type) != std::string_view::npos)
            textFields_.emplace_back(column.offset, column.width());
    }
}

void RecordFile::assertAlone() const {
    // Checks only in builds that keep assertions; the callers must see to it themselves.
    assert(headerHeld_ || sharing_ == Sharing::Exclusive);
}

void RecordFile::judge() {
    judge(patience_);
}

void RecordFile::judge(Patience patience) {
    // Everything from an earlier judgement goes first, so a table that agrees now keeps no old
    // finding or limit.
    shortOf_.reset();
    unsettled_ = false;
    miscounted_ = {};
    countFinding_.reset();
    if (agrees())
        return;
    // Another program may be half-way through an append, unless this opening holds the header lock.
    if (!headerHeld_) {
        // A shared lock has to wait for a writer that holds the byte exclusively. The comparison
        // is made again even if the lock was not had, as the writer may have finished in the
        // meantime.
        const Lock header(file_, headerLockByte(), Sharing::Shared, patience);
        if (agrees())
            return;
        if (!header) {
            // A writer that holds the header longer, as a large import on a slow share does, has written
            // records that it is yet to count: that is no damage, and nothing is judged until it lets go.
            const RecordNumber counted = headerCount();
            const RecordNumber whole = wholeRecords();
            // Until the writer is done, `count` must not go past what the file holds. No finding
            // is set, so nothing is reported as damage.
            if (whole < counted)
                shortOf_ = whole;
            unsettled_ = true;
            return;
        }
    }
    const RecordNumber counted = headerCount();
    const RecordNumber whole = wholeRecords();
    // With a count of 10 and 13 whole records this is (10, 13), and `miscounted` is true for
    // records 11 to 13.
    miscounted_ = std::minmax(counted, whole);
    if (whole < counted) {
        shortOf_ = whole;
        const std::string found =
            "it holds " + wholeRecordsText(whole) + " of the " + std::to_string(counted) + " that it counts";
        countFinding_ = Finding{Damaged(layout_.file(), found).what(), Finding::Mend::IndexAgain};
        return;
    }
    // Here the file is longer than its count, and what follows the counted records decides between
    // counting again and restoring the file.
    const PastCount past = pastCount();
    std::string found;
    if (past.records != 0)
        found = "it holds " + wholeRecordsText(past.records) + " past the " + std::to_string(counted) +
                " that it counts";
    if (past.zeros != 0)
        found += (found.empty() ? "it holds " : ", and then ") + std::to_string(past.zeros) +
                 " bytes of zeros after its last record, as a power cut leaves them";
    // Counting the records again mends the count, and cuts the zeros, unless a record is damaged.
    if (past.damaged)
        countFinding_ = Finding{
            Damaged(layout_.file(), (found.empty() ? "" : found + ", and ") + damagedRecord(*past.damaged))
                .what(),
            Finding::Mend::RestoreFile};
    else
        countFinding_ = Finding{Damaged(layout_.file(), found).what(), Finding::Mend::IndexAgain};
}

bool RecordFile::agrees() {
    return wholeRecords() == headerCount();
}

RecordNumber RecordFile::wholeRecords() {
    const std::uint64_t first = layout_.offsetOf(1);
    const std::uint64_t size = file_.size();
    // With the first record at 200, records of 50 bytes and a size of 1,001, this is 16; the odd
    // byte, here an end mark, falls out of the division. The comparison keeps the unsigned
    // subtraction from wrapping in a file that ends within its header.
    return size > first ? static_cast<RecordNumber>((size - first) / layout_.recordLength()) : 0;
}

namespace {

/// Whether the file holds nothing but zeros from `from` to its end, an end mark aside.
bool zerosToEnd(File& file, std::uint64_t from) {
    const std::uint64_t size = file.size();
    std::string block;
    for (std::uint64_t at = from; at < size; at += block.size()) {
        block.resize(std::min<std::uint64_t>(scanSize, size - at));
        if (file.read(at, block) != block.size())
            return false;
        std::string_view held(block);
        // The end mark is excused only as the very last byte of the file; the same byte earlier
        // counts as content.
        if (at + block.size() == size && held.back() == endOfRecords)
            held.remove_suffix(1);
        if (held.find_first_not_of('\0') != std::string_view::npos)
            return false;
    }
    return true;
}

} // namespace

RecordFile::PastCount RecordFile::pastCount() {
    PastCount past;
    const RecordNumber counted = headerCount();
    const std::uint64_t size = file_.size();
    char mark = 0;
    // Worked out anew at each call, so it moves on as `past.records` grows. The sum is made in 64
    // bits so that it cannot wrap at the highest record number.
    const auto offset = [&] { return layout_.offsetOf(counted + std::uint64_t{past.records} + 1); };
    while (offset() + layout_.recordLength() <= size && file_.read(offset(), {&mark, 1}) == 1 &&
           (mark == ' ' || mark == deletedMark))
        ++past.records;
    const std::uint64_t from = offset();
    // Nothing is left, or just the end mark: the file ends as it should after these records.
    if (from >= size || (from + 1 == size && file_.read(from, {&mark, 1}) == 1 && mark == endOfRecords))
        return past;
    if (zerosToEnd(file_, from)) {
        const bool marked = file_.read(size - 1, {&mark, 1}) == 1 && mark == endOfRecords;
        // The end mark is not one of the zeros: from 1,000 to a size of 1,513 with a mark at the
        // end, there are 512.
        past.zeros = size - from - (marked ? 1 : 0);
    } else if (from + layout_.recordLength() <= size) {
        // Reached when there is room for a whole record that does not begin as one. A shorter rest
        // that is not all zeros is part of a record and is reported as neither.
        past.damaged = counted + past.records + 1;
    }
    return past;
}

void RecordFile::cutAfter(RecordNumber records) {
    assertAlone();
    // Where the next record would begin. With 0 records, just the header and the end mark stay.
    const std::uint64_t end = layout_.offsetOf(records + std::uint64_t{1});
    file_.truncate(end);
    file_.write(end, {&endOfRecords, 1});
}

void RecordFile::recount(RecordNumber records) {
    // The surplus is cut before the count is written, and one flush then covers both.
    cutAfter(records);
    writeCount(records);
    file_.flush();
}

// Its records may be there uncounted. The save flushes them before it writes their count, so a count without
// all of them comes only from a disk that did not keep that order: none of them can be trusted, and they go.
// The note that says so is that of a save that never returned, since a save's note is off the disk by then.
void RecordFile::finishDeadAppend(RecordNumber counted, RecordNumber appended) {
    assertAlone();
    const RecordNumber now = headerCount();
    const RecordNumber whole = wholeRecords();
    // After an append from 100 to 110 that left 107 whole records, a count still at 100 is already
    // right, and only the file is cut. Any count or length that fits neither branch is left alone.
    if (now == counted && whole > counted && whole <= appended) {
        cutAfter(counted);
        file_.flush();
    } else if (now == appended && whole >= counted && whole < appended) {
        // The count says 110 but only 107 records are there: both the file and the count go back
        // to 100.
        recount(counted);
    }
}

void RecordFile::countEveryWholeRecord() {
    assert(sharing_ == Sharing::Exclusive);
    const RecordNumber whole = wholeRecords();
    const RecordNumber counted = headerCount();
    // Only what begins as a record is counted; anything else, such as the zeros that a disk may leave after a
    // power cut, stays out of the count, and the repair is refused.
    if (whole > counted)
        scan(counted + 1, whole,
             [this](RecordNumber record, std::string_view bytes) { requireMark(record, bytes.front()); });
    // Also lowers a count that is higher than the whole records.
    if (whole != counted)
        recount(whole);
    // `recount` leaves no partial record, so this has work to do only when the count was right
    // from the start.
    cutPartialRecord();
    judge();
}

RecordNumber RecordFile::count() {
    RecordNumber counted = headerCount();
    // Judged again without waiting, so that repeated counts do not stall behind a slow writer. The
    // header is then read afresh, as the writer may have moved the count on.
    if (unsettled_) {
        judge(Patience(0));
        counted = headerCount();
    }
    // A count of 10 in a file judged to hold 8 gives 8. `has` relies on the number kept here to
    // spare itself a read of the header.
    return lastCount_ = shortOf_ ? std::min(counted, *shortOf_) : counted;
}

RecordNumber RecordFile::headerCount() {
    std::string bytes(4, '\0');
    readExactly(Layout::countAt, bytes);
    return static_cast<RecordNumber>(littleEndian(bytes, 0, 4));
}

RecordNumber RecordFile::checkedCount() {
    // `count` must run before `lastCount_` is returned, since it sets it.
    if (!holds(count()))
        throw Damaged(layout_.file(), "it is cut short");
    return lastCount_;
}

bool RecordFile::holds(RecordNumber count) {
    // Asks for the end of the last counted record; the end mark is not needed.
    return file_.size() >= layout_.offsetOf(count + std::uint64_t{1});
}

void RecordFile::writeCount(RecordNumber count) {
    file_.write(1, dateAndCount(count));
}

void RecordFile::readExactly(std::uint64_t offset, std::span<char> into) {
    if (file_.read(offset, into) != into.size())
        throw Damaged(layout_.file(), "it is cut short");
    // The file itself stays torn, so each read has to be patched. For finished bytes at 1,000 to
    // 1,050 and a read of 100 bytes from 1,020, the overlap is 1,020 to 1,050: 30 bytes, taken
    // from index 20, go to the front of `into`.
    for (const auto& [at, bytes] : finished_)
        if (at < offset + into.size() && offset < at + bytes.size()) {
            const std::uint64_t from = std::max(at, offset);
            const std::uint64_t to = std::min(at + bytes.size(), offset + into.size());
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from - at), to - from,
                        into.begin() + static_cast<std::ptrdiff_t>(from - offset));
        }
}

void RecordFile::read(RecordNumber record, std::string& bytes) {
    bytes.resize(layout_.recordLength());
    readExactly(layout_.offsetOf(record), bytes);
    noteFlag(record, bytes);
}

void RecordFile::requireMark(RecordNumber record, char first) const {
    if (first != ' ' && first != deletedMark)
        throw Damaged(layout_.file(), damagedRecord(record), markedMend);
}

std::optional<std::string> RecordFile::damageOf(RecordNumber record, std::string_view bytes) const {
    const std::string named = "its record " + std::to_string(record);
    if (bytes.front() != ' ' && bytes.front() != deletedMark)
        return named + " begins with neither a blank nor a deletion mark";
    for (std::size_t n = 0; n < textFields_.size(); ++n) {
        const auto [offset, width] = textFields_[n];
        if (std::memchr(bytes.data() + offset, 0, width) != nullptr) {
            // Found without a check, because the offsets in `textFields_` were taken from these
            // same columns.
            const auto column = std::ranges::find(layout_.columns(), offset, &Column::offset);
            return named + " is torn: its field " + column->field.name +
                   " holds zero bytes, as a write cut short leaves it";
        }
    }
    return std::nullopt;
}

void RecordFile::requireSound(RecordNumber record, std::string_view bytes) const {
    // The quick test also fails for sound records with zeros in a binary field, so failing it
    // proves nothing yet; `damageOf` decides.
    if (soundAtFirstSight(bytes))
        return;
    // Remembered before the throw, so that `recordFinding` can still tell of it afterwards.
    note(record, bytes);
    if (const std::optional<std::string> damage = damageOf(record, bytes))
        throw Damaged(layout_.file(), *damage, markedMend);
}

void RecordFile::requireNoDamagedRecord() const {
    if (damageMet_)
        throw Damaged(layout_.file(), *damageMet_, markedMend);
}

void RecordFile::remember(RecordNumber record, std::optional<std::string> damage) const {
    if (!damage)
        return;
    damageMet_ = std::move(damage);
    const std::lock_guard guard(damagedLock);
    // Keeps the record already on the list if another opening met one first.
    damagedRecords.try_emplace(layout_.file(), record);
}

std::optional<Finding> RecordFile::recordFinding() const {
    if (!damageMet_) {
        std::optional<RecordNumber> met;
        {
            // Held for the lookup alone: `remember` below takes the same mutex, which cannot be
            // locked twice by one thread.
            const std::lock_guard guard(damagedLock);
            if (const auto found = damagedRecords.find(layout_.file()); found != damagedRecords.end())
                met = found->second;
        }
        std::string bytes(layout_.recordLength(), '\0');
        // Read directly rather than through `readExactly`, so a file that has become shorter does
        // not throw; its entry is dropped below instead.
        if (met && file_.read(layout_.offsetOf(*met), bytes) == bytes.size())
            remember(*met, damageOf(*met, bytes));
        if (met && !damageMet_) { // mended since, as from a copy
            const std::lock_guard guard(damagedLock);
            damagedRecords.erase(layout_.file());
        }
    }
    if (!damageMet_)
        return std::nullopt;
    return Finding{Damaged(layout_.file(), *damageMet_).what(), Finding::Mend::RestoreFile};
}

void RecordFile::scan(RecordNumber first, RecordNumber last, const Visitor& visit) {
    const std::size_t length = layout_.recordLength();
    std::string block;
    // The counter has 64 bits, so the loop also ends when `last` is the highest record number.
    for (std::uint64_t record = first; record <= last;) {
        // Only whole records are read at a time: with records of 100 bytes, 262,144 / 100 gives
        // 2,621 per read. The last block is cut to what remains.
        block.resize(std::min<std::uint64_t>(scanSize / length, last - record + 1) * length);
        readExactly(layout_.offsetOf(record), block);
        for (std::size_t at = 0; at < block.size(); at += length) {
            const std::string_view bytes = std::string_view(block).substr(at, length);
            // Noted before the visit, so a visitor that throws does not lose the damage. The view
            // given to it lasts only until the next block is read.
            noteFlag(static_cast<RecordNumber>(record), bytes);
            visit(static_cast<RecordNumber>(record++), bytes);
        }
    }
}

void RecordFile::readSpan(RecordNumber first, RecordNumber last, std::string& bytes) {
    const std::size_t length = layout_.recordLength();
    // Needs `last` to be no less than `first`; records 5 to 8 of 100 bytes take 400 bytes, all
    // held in memory at once.
    bytes.resize((std::size_t{last} - first + 1) * length);
    readExactly(layout_.offsetOf(first), bytes);
    for (std::size_t at = 0; at < bytes.size(); at += length)
        noteFlag(static_cast<RecordNumber>(first + at / length), std::string_view(bytes).substr(at, length));
}

ByteRange RecordFile::headerLockByte() const {
    return {layout_.announcesIndex() ? indexedHeaderLock : plainHeaderLock};
}

std::uint64_t RecordFile::lockByteOf(RecordNumber record) const {
    // With an index, record 5 is locked at 0x7FFFFFF9. Without one, the byte follows the record's
    // place in the file, so no two records share one.
    return layout_.announcesIndex() ? indexedHeaderLock - record : plainHeaderLock + layout_.offsetOf(record);
}

HeaderLock RecordFile::lockHeader() {
    return lockHeader(forWriters(patience_));
}

HeaderLock RecordFile::lockHeader(Patience patience) {
    if (headerHeld_)
        return {*this, Lock()};
    Lock lock(file_, headerLockByte(), Sharing::Exclusive, patience);
    if (!lock)
        return {};
    headerHeld_ = true;
    return {*this, std::move(lock)};
}

void RecordFile::cutPartialRecord() {
    assertAlone();
    const RecordNumber whole = wholeRecords();
    // The part is of a counted record, or follows records that the count leaves out: only a repair may give
    // up either.
    if (whole != headerCount())
        return;
    const std::uint64_t end = layout_.offsetOf(whole + std::uint64_t{1});
    const std::uint64_t size = file_.size();
    char next = 0;
    // Already ends with the mark right after the last record. Any other ending is cut, and a
    // missing mark is added by the same call.
    if (size == end + 1 && file_.read(end, {&next, 1}) == 1 && next == endOfRecords)
        return;
    cutAfter(whole);
    file_.flush();
}

HeaderLock::HeaderLock(HeaderLock&& other) noexcept
    : records_(std::exchange(other.records_, nullptr)), lock_(std::move(other.lock_)) {}

HeaderLock& HeaderLock::operator=(HeaderLock&& other) noexcept {
    // After the swaps `taken` has what this object held before, and lets it go on return.
    HeaderLock taken(std::move(other));
    std::swap(records_, taken.records_);
    std::swap(lock_, taken.lock_);
    return *this;
}

HeaderLock::~HeaderLock() {
    // Only the holder with the real lock clears the flag, not one nested in it. The `RecordFile`
    // must outlive its holders, as this writes to it.
    if (records_ && lock_)
        records_->headerHeld_ = false;
}

Lock RecordFile::lockRecord(RecordNumber record) {
    return {file_, {lockByteOf(record)}, Sharing::Exclusive, patience_};
}

Lock RecordFile::lockNewRecords(RecordNumber first) {
    const std::uint64_t own = lockByteOf(first);
    // With an index, later records lie lower: from record 11 on, the range is 0x77FFFFFF to
    // 0x7FFFFFF3, which leaves records 1 to 10 free. Without one it runs upward from the record's
    // own byte. The min and max keep that byte in the range even when it lies beyond the table
    // lock.
    const std::uint64_t low = layout_.announcesIndex() ? std::min(own, indexedTableLock.start) : own;
    const std::uint64_t high =
        layout_.announcesIndex() ? own : std::max(own, plainTableLock.start + plainTableLock.length - 1);
    return {file_, {low, high - low + 1}, Sharing::Exclusive, patience_};
}

Lock RecordFile::lockTable() {
    return {file_, layout_.announcesIndex() ? indexedTableLock : plainTableLock, Sharing::Exclusive,
            Patience(0)};
}

} // namespace tables
