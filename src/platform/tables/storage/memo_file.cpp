#include "platform/tables/storage/memo_file.hpp"

#include "platform/tables/files/bytes.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

namespace tables {
namespace {

constexpr std::size_t headerSize = 512;
constexpr std::size_t usualBlockSize = 64;
constexpr std::size_t prefixSize = 8;
constexpr std::uint64_t farLockAt = 0x7FFFFFFE;
/// How long another program may take from writing a record to writing the memo that it points to.
constexpr std::chrono::milliseconds othersMemoWait{1000};

// The memos that reads in this program found damaged, by file, each with what was first found of it, until a
// read finds them whole again. One that lay past the file's end is forgotten once the file is no longer the
// one in which it was found, since there is nothing there to read again.
struct DamagedMemos {
    FileStamp judged;
    std::map<std::uint64_t, std::string> blocks;
};
std::mutex damagedMemosLock;
std::map<Path, DamagedMemos> damagedMemos;

/// The damaged memos of a file as it is now, after forgetting those past the end of another one at its path.
DamagedMemos& damagedMemosOf(const Path& identity, const FileStamp& now, std::uint64_t blockSize) {
    DamagedMemos& found = damagedMemos[identity];
    if (found.judged != now) {
        std::erase_if(found.blocks, [&](const auto& each) { return each.first * blockSize >= now.size; });
        found.judged = now;
    }
    return found;
}

// Looking at every record's memo pointers before each save's first memo reads the whole table file, which
// costs more than the rest of a save. It is spared where it could find nothing: where the table file has not
// been written since a save of this program, after which no record pointed at or past the next free block.
// The file's stamp tells that, where every write after the stamp was learned must change it. So a clerk's
// saves one after another look once, at the first.
//
// - A save's records are written while it holds the memo file's lock, exclusive to take new blocks, from the
//   look before its first memo until its last record is written. Pointing a record at the next free block is
//   taking that block: no writer of the family does it without that lock, since another could take the block
//   meanwhile. So what other programs write while we hold the lock points no record past the memos, and
//   after the save none points at or past its new next free block. A writer that takes no lock could point a
//   record at the free block just after any look of ours, looked at every time or not; what the vouch leaves
//   out is only what such a writer does while we hold the lock, from the memo file's new next free block to
//   the mark just after our last record: the keys, a rebuild and the flushes come after the mark, with the
//   lock let go, and what is written then is found by the next save.
// - The stamp is learned under the lock just after the save's last record, by setting the time of the
//   table's last write back by one nanosecond (`File::markWritten`). A plain write of any program afterwards
//   sets that time to the clock's, which is at or past that of our own last write, so it can never match the
//   mark, even within the same tick of the clock as ours, where the times of two writes are the same and a
//   stamp learned plainly would hide the second. Only a writer that also sets the times could put back the
//   time of our mark; the time of the last change then guards against it once the clock's tick has passed,
//   which on some systems is the coarse clock's of a few milliseconds. Each save compares the stamp again
//   under the lock; one that differs in any part is looked at whole. A save that fails after the mark takes
//   its records back, which writes the table, and withdraws the vouch as well.
// - Only where the file system tells every reader a file's times as they are, from this machine's clock, to
//   the nanosecond: not on a share, whose client may answer from what it was told a while ago and whose times
//   come from another clock, nor on a file system that keeps coarser times, where the mark would make the
//   file look older to a backup or another program, and so is taken back. Nor on Windows, where no stamp is
//   learned. There, and wherever the time cannot be set back, as on a file that another user owns, every save
//   that writes a memo reads every record.
// - The vouch is for the next free block of its save: a memo file whose next free block has gone back, as a
//   copy put back would have, has every record looked at again.
struct SoundPointers {
    WriteStamp table;
    std::uint64_t next = 0;
};
std::mutex soundPointersLock;
std::map<Path, SoundPointers> soundPointers; ///< by the memo file

/// What is wrong with a record that points to `block`, which lies at or past the next free block.
std::string pointerFault(const std::string& record, std::uint64_t block) {
    return record + (block == unreadablePointer ? " points to its memo with bytes that are no number"
                                                : " points past the end of the memos");
}

} // namespace

MemoFile::MemoFile(Path path, File& file) : path_(std::move(path)), file_(file) {
    // Byte 0 is left out: while a writer has it locked, Windows would refuse the read.
    std::string bytes(2, '\0');
    if (file_.read(6, bytes) == bytes.size())
        blockSize_ = bigEndian(bytes, 0, 2);
    if (blockSize_ == 0)
        throw Damaged(path_, "it is not a memo file");
}

void MemoFile::judge(Patience patience) {
    othersMemoGrace_ = std::min<Patience>(othersMemoWait, patience);
    rereadDamagedMemos();
    std::string bytes(4, '\0');
    // On Windows the read fails while a writer holds byte 0; that writer checks for itself.
    const auto pastTheEnd = [&] {
        if (file_.read(0, bytes) != bytes.size())
            return false;
        const std::uint64_t next = bigEndian(bytes, 0, 4);
        return next > blocksFor(file_.size()) || !lastMemoWhole(next);
    };
    bool past = false;
    if (!attempt([&] { past = pastTheEnd(); }) || !past)
        return;
    // Another program may be taking blocks just now. An opening that only reads waits for it with a shared
    // lock, and where the file cannot be locked at all, as on some read-only shares, judges without one.
    std::optional<Lock> writers;
    const bool lockable = attempt([&] {
        writers.emplace(file_, ByteRange{0}, file_.writable() ? Sharing::Exclusive : Sharing::Shared,
                        patience);
    });
    if (!lockable || *writers)
        attempt([this] { nextFree(); });
}

Damaged MemoFile::damaged(const std::string& what) {
    return found(Damaged(path_, what));
}

Damaged MemoFile::found(Damaged damage) {
    if (!finding_)
        finding_ = Finding{damage.what(), Finding::Mend::RestoreFile};
    return damage;
}

Damaged MemoFile::damagedMemo(std::uint64_t block, const std::string& what) {
    return damagedMemo(block, Damaged(path_, what));
}

Damaged MemoFile::damagedMemo(std::uint64_t block, Damaged damage) {
    const FileStamp now = stampOf(path_);
    const std::scoped_lock lock(damagedMemosLock);
    damagedMemosOf(fileIdentity(path_), now, blockSize_).blocks.emplace(block, damage.what());
    return found(std::move(damage));
}

Damaged MemoFile::damagedRecord(std::optional<RecordNumber> record, std::uint64_t block) {
    const Path table = companionPath(path_, ".dbf");
    const std::string what = pointerFault(record ? "record " + std::to_string(*record) : "a record", block);
    // Not remembered with the memo file's damage: it is the table file's, and each save looks at every
    // pointer again before its first memo.
    found(Damaged(table, what));
    // Said with its mend wherever it stops a read or a write, as a damaged record is.
    return {table, what, sayMend(Finding::Mend::RestoreFile)};
}

std::optional<Damaged> MemoFile::pointedPastTheMemos(std::uint64_t block) {
    if (block != unreadablePointer) {
        // Only in a file that is whole up to its next free block is the pointer the one at fault.
        std::string bytes(4, '\0');
        std::uint64_t next = 0;
        if (!attempt([&] {
                if (file_.read(0, bytes) == bytes.size())
                    next = bigEndian(bytes, 0, 4);
            }) ||
            next == 0 || block < next || next > blocksFor(file_.size()) || !lastMemoWhole(next))
            return std::nullopt;
    }
    std::optional<RecordNumber> pointing;
    if (pointers_)
        pointers_(1, [&](RecordNumber record, std::uint64_t at) {
            if (at == block && !pointing)
                pointing = record;
        });
    return damagedRecord(pointing, block);
}

void MemoFile::forgetDamage(const Path& path) {
    const std::scoped_lock lock(damagedMemosLock);
    damagedMemos.erase(fileIdentity(path));
}

void MemoFile::rereadDamagedMemos() {
    const Path identity = fileIdentity(path_);
    {
        const std::scoped_lock lock(damagedMemosLock);
        if (!damagedMemos.contains(identity))
            return;
    }
    const FileStamp now = stampOf(path_);
    std::map<std::uint64_t, std::string> blocks;
    {
        const std::scoped_lock lock(damagedMemosLock);
        blocks = damagedMemosOf(identity, now, blockSize_).blocks;
    }
    for (const auto& [block, what] : blocks) {
        const bool foundBefore = finding_.has_value();
        try {
            read(block, Patience(0));
        } catch (const Damaged&) {
            // Said as it was first found, which may name the record that points there.
            if (!foundBefore)
                finding_ = Finding{what, Finding::Mend::RestoreFile};
            continue;
        }
        const std::scoped_lock lock(damagedMemosLock);
        if (const auto found = damagedMemos.find(identity); found != damagedMemos.end())
            found->second.blocks.erase(block); // the file has been mended since
    }
}

std::uint64_t MemoFile::nextFree() {
    std::string bytes(4, '\0');
    if (file_.read(0, bytes) != bytes.size())
        throw damaged("it is cut short");
    const std::uint64_t next = bigEndian(bytes, 0, 4);
    // The last memo's block need not be filled up.
    if (next > blocksFor(file_.size()))
        throw damaged("it is cut short, before the end of its memos");
    if (!lastMemoWhole(next))
        throw damaged("its last memo is cut short");
    return next;
}

// Other programs end the file where the last memo ends. The gap up to the next block is filled when a memo
// is added there, so a memo cut short there must be found first: it is the last of those that end in the
// block before `next`.
bool MemoFile::lastMemoWhole(std::uint64_t next) {
    const std::uint64_t size = file_.size();
    if (next * blockSize_ <= size)
        return true;
    constexpr std::uint64_t chunk = 64 * 1024;
    std::string bytes;
    for (std::uint64_t high = next; high > firstBlock();) {
        const std::uint64_t low =
            std::max(firstBlock(), high > chunk / blockSize_ ? high - chunk / blockSize_ : 0);
        bytes.resize((high - low) * blockSize_);
        bytes.resize(file_.read(low * blockSize_, bytes));
        for (std::uint64_t block = high; block-- > low;) {
            const std::uint64_t at = (block - low) * blockSize_;
            if (at + prefixSize > bytes.size() || bigEndian(bytes, at, 4) > 2)
                continue;
            const std::uint64_t end = block * blockSize_ + prefixSize + bigEndian(bytes, at + 4, 4);
            if (end > (next - 1) * blockSize_ && end <= next * blockSize_)
                return end <= size;
        }
        high = low;
    }
    return false;
}

void MemoFile::initialise(File& file) {
    std::string header(headerSize, '\0');
    putBigEndian(header, 0, 4, headerSize / usualBlockSize);
    putBigEndian(header, 6, 2, usualBlockSize);
    file.write(0, header);
    file.flush();
}

std::uint64_t MemoFile::firstBlock() const {
    return blocksFor(headerSize);
}

Memo MemoFile::read(std::uint64_t block) {
    return read(block, finding_ ? Patience(0) : othersMemoGrace_);
}

Memo MemoFile::read(std::uint64_t block, Patience grace) {
    // The damage is the record's, in the table file; it keeps the table from changes all the same.
    if (block == unreadablePointer)
        throw *pointedPastTheMemos(block);
    const std::uint64_t offset = block * blockSize_;
    std::string bytes(256, '\0'); // enough for most memos
    bytes.resize(offset < headerSize ? 0 : file_.read(offset, bytes));
    if (bytes.size() < prefixSize) {
        if (std::optional<Damaged> pointer = pointedPastTheMemos(block))
            throw *pointer;
        throw damagedMemo(block, "a memo lies outside it");
    }

    const std::uint64_t size = prefixSize + bigEndian(bytes, 4, 4);
    if (size > bytes.size()) {
        if (offset + size <= file_.size()) {
            bytes.resize(size);
            bytes.resize(file_.read(offset, bytes));
        }
        if (size > bytes.size())
            throw damagedMemo(block, "a memo runs past its end");
    }
    // Another program may have written the record first and be writing its memo just now: once it has taken
    // the blocks, the memo is read again.
    for (const auto until = std::chrono::steady_clock::now() + grace;
         !endsBeforeNextFree(offset + 1) || !endsBeforeNextFree(offset + size);) {
        if (std::chrono::steady_clock::now() >= until) {
            if (endsBeforeNextFree(offset + 1))
                throw damagedMemo(block, "a memo runs past the end of the memos");
            if (std::optional<Damaged> pointer = pointedPastTheMemos(block))
                throw *pointer;
            throw damagedMemo(block, "a memo lies past the end of the memos");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (endsBeforeNextFree(offset + 1) && endsBeforeNextFree(offset + size))
            return read(block, Patience(0));
    }
    const auto kind = static_cast<std::uint32_t>(bigEndian(bytes, 0, 4));
    // Text holds no zeros, so a block within it that begins as a memo does is the start of the next one.
    if (kind == 1)
        for (std::uint64_t at = blockSize_; at + 4 <= size; at += blockSize_)
            if (bigEndian(bytes, at, 4) <= 2)
                throw damagedMemo(block, "a memo runs into the one after it");
    return {bytes.substr(prefixSize, size - prefixSize), kind};
}

bool MemoFile::endsBeforeNextFree(std::uint64_t end) {
    if (end <= knownNextFree_ * blockSize_)
        return true;
    // On Windows the read fails while a writer holds byte 0; what cannot be read is not judged.
    std::string bytes(4, '\0');
    if (!attempt([&] { bytes.resize(file_.read(0, bytes)); }) || bytes.size() != 4)
        return true;
    knownNextFree_ = bigEndian(bytes, 0, 4);
    return end <= knownNextFree_ * blockSize_;
}

void MemoFile::requirePointersBefore(std::uint64_t next) {
    // Damage that another opening in this program found since this one was judged keeps it from writing too.
    rereadDamagedMemos();
    if (finding_)
        throw Error(finding_->found + " " + sayMend(finding_->mend));
    if (!pointers_)
        return;
    if (const std::optional<WriteStamp> now = table_->writeStamp()) {
        const std::scoped_lock lock(soundPointersLock);
        if (const auto known = soundPointers.find(fileIdentity(path_));
            known != soundPointers.end() && known->second.table == *now && next >= known->second.next)
            return;
    }
    // Every record: another program may point any of them, an old one too, at the next free block and stop
    // before it writes the memo there.
    std::optional<Damaged> found;
    pointers_(1, [&](RecordNumber record, std::uint64_t block) {
        if (block >= next && !found)
            found = damagedRecord(record, block);
    });
    if (found)
        throw *found;
}

void MemoFile::vouchPointersBefore(std::uint64_t next) {
    if (!pointers_)
        return;
    const std::optional<WriteStamp> stamp = table_->markWritten();
    const std::scoped_lock lock(soundPointersLock);
    if (stamp)
        soundPointers[fileIdentity(path_)] = {*stamp, next};
    else
        soundPointers.erase(fileIdentity(path_));
}

void MemoFile::withdrawVouch() {
    const std::scoped_lock lock(soundPointersLock);
    soundPointers.erase(fileIdentity(path_));
}

void MemoFile::setNextFree(std::uint64_t block) {
    std::string bytes(4, '\0');
    putBigEndian(bytes, 0, 4, block);
    file_.write(0, bytes);
}

void MemoWriter::begin() {
    File& file = memos_->file();
    headerLock_ = Lock(file, {0}, Sharing::Exclusive, forWriters(patience_));
    if (headerLock_)
        farLock_ = Lock(file, {farLockAt}, Sharing::Exclusive, forWriters(patience_));
    if (!farLock_)
        throw inUse(memos_->path());

    if (const std::optional<Finding>& finding = memos_->finding())
        throw Error(finding->found + " " + sayMend(finding->mend));
    formerSize_ = file.size();
    // A writer that died may have left the header behind the file's end.
    const std::uint64_t next = memos_->nextFree();
    memos_->requirePointersBefore(next);
    start_ = end_ = std::max({next, memos_->blocksFor(formerSize_), memos_->firstBlock()});
    out_.emplace(file, start_ * memos_->blockSize());
}

std::uint64_t MemoWriter::add(const Memo& memo) {
    if (!out_)
        begin();
    const std::uint64_t blocks = memos_->blocksFor(prefixSize + memo.bytes.size());
    if ((end_ + blocks) * memos_->blockSize() >= farLockAt)
        throw Error("The file " + pathText(memos_->path()) + " is full.");
    std::string bytes(blocks * memos_->blockSize(), '\0');
    putBigEndian(bytes, 0, 4, memo.kind);
    putBigEndian(bytes, 4, 4, memo.bytes.size());
    bytes.replace(prefixSize, memo.bytes.size(), memo.bytes);
    out_.value().write(bytes);
    end_ += blocks;
    return end_ - blocks;
}

void MemoWriter::flush() {
    if (!out_)
        return;
    out_->drain();
    // The memos reach the disk before the header that counts them: a power cut that kept a header flushed
    // with them could lose what it counts, where they lie past its own piece of the file.
    memos_->file().flush();
    memos_->setNextFree(end_);
    memos_->file().flush();
}

void MemoWriter::finish() {
    if (!out_)
        return;
    flush();
    farLock_ = {};
    headerLock_ = {};
}

void MemoWriter::finishWithRecords() {
    if (!out_ || !farLock_)
        return;
    memos_->vouchPointersBefore(end_);
    vouched_ = true;
    farLock_ = {};
    headerLock_ = {};
}

void MemoWriter::withdrawVouch() {
    if (vouched_)
        memos_->withdrawVouch();
    vouched_ = false;
}

void MemoWriter::undo() {
    if (out_)
        attempt([this] {
            memos_->setNextFree(start_);
            memos_->file().truncate(formerSize_);
        });
}

} // namespace tables
