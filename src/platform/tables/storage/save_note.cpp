#include "platform/tables/storage/save_note.hpp"

#include "platform/tables/files/bytes.hpp"
#include "platform/tables/files/failures.hpp"

#include <algorithm>
#include <mutex>
#include <set>

namespace tables {
namespace {

constexpr std::uint64_t systemPage = 4096;
constexpr std::size_t prefixSize = 8; // of each overwrite in the note: 4 bytes of offset, 4 of length
/// In place of an offset: the entry holds the count before the save and after it, 4 bytes each.
constexpr std::uint64_t appendingEntry = 0xFFFFFFFF;

Path notePath(const Path& table) {
    return Path(table).replace_extension(".wip");
}

std::string noteOn(const std::vector<Overwrite>& overwrites, const std::optional<Appending>& appending) {
    std::string note;
    if (appending) {
        std::string entry(prefixSize + 8, '\0');
        putLittleEndian(entry, 0, 4, appendingEntry);
        putLittleEndian(entry, 4, 4, 4);
        putLittleEndian(entry, 8, 4, appending->counted);
        putLittleEndian(entry, 12, 4, appending->appended);
        note += entry;
    }
    for (const Overwrite& each : overwrites) {
        if (each.offset % systemPage + each.after.size() <= systemPage)
            continue;
        std::string prefix(prefixSize, '\0');
        putLittleEndian(prefix, 0, 4, each.offset);
        putLittleEndian(prefix, 4, 4, each.after.size());
        note.append(prefix).append(each.before).append(each.after);
    }
    return note;
}

/// Whether each page's share of `found` is either old or new, but not all are the same.
bool isTorn(std::uint64_t offset, std::string_view found, std::string_view before, std::string_view after) {
    for (std::size_t at = 0; at < found.size();) {
        const std::size_t share = systemPage - (offset + at) % systemPage;
        if (found.substr(at, share) != before.substr(at, share) &&
            found.substr(at, share) != after.substr(at, share))
            return false;
        at += share;
    }
    return found != before && found != after;
}

/// Returns what the note's writer was appending.
std::optional<Appending> finishTorn(std::string_view note, File& table, const FinishedRecord& finished) {
    std::optional<Appending> appending;
    while (note.size() >= prefixSize) {
        const std::uint64_t offset = littleEndian(note, 0, 4);
        const std::size_t size = littleEndian(note, 4, 4);
        note.remove_prefix(prefixSize);
        if (note.size() / 2 < size)
            break;
        if (offset == appendingEntry) {
            if (size == 4)
                appending = Appending{static_cast<RecordNumber>(littleEndian(note, 0, 4)),
                                      static_cast<RecordNumber>(littleEndian(note, 4, 4))};
            note.remove_prefix(2 * size);
            continue;
        }
        std::string found(size, '\0');
        if (table.read(offset, found) == size &&
            isTorn(offset, found, note.substr(0, size), note.substr(size, size))) {
            if (table.writable()) {
                table.write(offset, note.substr(size, size));
                table.flush();
            } else {
                finished(offset, note.substr(size, size));
            }
        }
        note.remove_prefix(2 * size);
    }
    return appending;
}

/// The notes whose removal did not reach the disk: a later save sees to that before anything else.
std::mutex unsettledGuard;
std::set<Path> unsettled;

bool heldByAWriter(FileSystem& files, const Path& note) {
    try {
        files.open(note, Access::Read, Sharing::Exclusive);
        return false;
    } catch (const InUse&) {
        return true;
    }
}

/// A note of ours that is still there is seen to as a dead writer's is, and so is one that another writer
/// left since; a note that a living writer holds is its own, which it made after it saw to ours, and the
/// folder's flush that followed took ours away for good. Then the folder is flushed, lest the removal of ours
/// come back. A note that cannot be seen to now fails the save.
void settle(FileSystem& files, const Path& tablePath, File& table, const DeadAppend& deadAppend) {
    const Path path = notePath(tablePath);
    const std::lock_guard lock(unsettledGuard);
    if (!unsettled.contains(path))
        return;
    SaveNote::mend(files, tablePath, table, deadAppend, {});
    if (files.exists(path) && !heldByAWriter(files, path))
        throw inUse(tablePath);
    files.flushFolderOf(path);
    unsettled.erase(path);
}

} // namespace

Overwrite Overwrite::between(std::uint64_t offset, std::string_view before, std::string_view after) {
    const auto first = std::ranges::mismatch(before, after).in1 - before.begin();
    const auto last = before.rend() - std::mismatch(before.rbegin(), before.rend(), after.rbegin()).first;
    return {offset + first, std::string(before.substr(first, last - first)),
            std::string(after.substr(first, last - first))};
}

SaveNote::SaveNote(FileSystem& files, const Path& tablePath, File& table,
                   const std::vector<Overwrite>& overwrites, std::optional<Appending> appending,
                   const DeadAppend& deadAppend, Patience patience)
    : files_(files) {
    // A note that a power cut could still bring back would have its records finished over this save's.
    settle(files, tablePath, table, deadAppend);
    const std::string note = noteOn(overwrites, appending);
    if (note.empty())
        return;
    path_ = notePath(tablePath);
    const bool created = keepTrying(forWriters(patience), [&] {
        mend(files, tablePath, table, deadAppend, {});
        if (files.exists(path_)) // a living writer's, or one that is still to be seen to
            return false;
        try {
            file_ = files.open(path_, Access::Create, Sharing::Exclusive);
            return true;
        } catch (const InUse&) {
            return false;
        }
    });
    if (!created)
        throw inUse(tablePath);
    file_->write(0, note);
    file_->flush();
    files.flushFolderOf(path_);
}

void SaveNote::appending(const Appending& part) {
    // The entry of the append comes first, and its two counts fit in one page: a death leaves one or the
    // other.
    std::string counts(8, '\0');
    putLittleEndian(counts, 0, 4, part.counted);
    putLittleEndian(counts, 4, 4, part.appended);
    file_->write(prefixSize, counts);
    file_->flush();
}

// The removal goes to the disk before the save returns: a note that a power cut brought back would have our
// next opening finish its records over any later save that needs no note.
// Should either fail, the next save of the table sees to it and flushes the folder before it writes, or
// fails.
SaveNote::~SaveNote() {
    if (file_ && !attempt([this] {
            files_.remove(path_);
            files_.flushFolderOf(path_);
        })) {
        const std::lock_guard lock(unsettledGuard);
        unsettled.insert(path_);
    }
}

void SaveNote::mend(FileSystem& files, const Path& tablePath, File& table, const DeadAppend& deadAppend,
                    const FinishedRecord& finished) {
    const Path path = notePath(tablePath);
    std::unique_ptr<File> file;
    // It cannot be opened when its writer is alive, or has just removed it.
    if (!files.exists(path) || !attempt([&] {
            file = files.open(path, table.writable() ? Access::Update : Access::Read, Sharing::Exclusive);
        }))
        return;
    std::string note(std::min(file->size(), 3 * table.size()), '\0');
    note.resize(file->read(0, note));
    const std::optional<Appending> appending = finishTorn(note, table, finished);
    if (!table.writable() || (appending && !deadAppend(*appending)))
        return;
    files.remove(path);
    files.flushFolderOf(path);
}

} // namespace tables
