/*
 * Stands between the table code and the real file system and makes operations fail at a chosen
 * point. Calls on files and names pass through count, which throws Error once its countdown runs
 * out. When the power is to be cut, each change is made to the real file and also to a Content in
 * memory that remembers what was last flushed; new, moved and removed names are listed until their
 * folder is flushed. cutPower then lays out the disk as a cut might have left it, losing some of
 * what was not flushed. One lock, counting_, guards the countdown and this record.
 */
#include "support/files/failing_files.hpp"

#include "platform/tables/error.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <utility>

using namespace tables;

namespace support {
namespace {

// Gives "./t.dbf" and "t.dbf" the same key, so that one file is not tracked as two.
std::string keyOf(const Path& file) {
    return file.lexically_normal().generic_string();
}

// A bare name such as "t.dbf" belongs to ".", which can be listed like any other folder.
std::string folderOf(const std::string& key) {
    const Path folder = Path(key).parent_path();
    return folder.empty() ? "." : folder.generic_string();
}

std::string bytesOf(const Path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void replaceWith(const Path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

// Flushes are counted but not made, which would only slow the tests down.
class FailingFiles::FailingFile final : public File {
public:
    FailingFile(FailingFiles& owner, Path path, std::unique_ptr<File> real, Held content)
        : owner_(owner), path_(std::move(path)), real_(std::move(real)), content_(std::move(content)) {}

    bool writable() const override { return real_->writable(); }
    std::uint64_t size() override { return counted().size(); }
    std::size_t read(std::uint64_t offset, std::span<char> into) override {
        return counted().read(offset, into);
    }
    void truncate(std::uint64_t size) override {
        counted().truncate(size);
        if (content_) {
            const std::lock_guard lock(owner_.counting_);
            owner_.truncated(*content_, size);
        }
    }
    // Nothing is sent to the real file. From here on the present bytes are the flushed ones, so
    // the older pieces are forgotten.
    void flush() override {
        counted();
        if (content_) {
            const std::lock_guard lock(owner_.counting_);
            content_->flushedSize = content_->bytes.size();
            content_->flushedPieces.clear();
        }
    }
    bool tryLock(ByteRange range, Sharing sharing) override { return counted().tryLock(range, sharing); }
    // This and giveWay are noexcept, so they go past count, which can throw.
    void unlock(ByteRange range) noexcept override { real_->unlock(range); }
    bool lockedElsewhere(ByteRange range) override { return counted().lockedElsewhere(range); }
    std::optional<WriteStamp> markWritten() override { return counted().markWritten(); }
    std::optional<WriteStamp> writeStamp() override { return counted().writeStamp(); }
    void giveWay() noexcept override { real_->giveWay(); }

    void write(std::uint64_t offset, std::string_view bytes) override {
        owner_.count(path_, [&] {
            // A write that is struck may still get its part up to the next page boundary onto the
            // disk: 300 bytes at offset 4000 leave 96 written. One that ends within its first page
            // leaves nothing. count already holds the lock while this runs, so it must not be
            // taken again here.
            if (const std::size_t firstPage = 4096 - offset % 4096; firstPage < bytes.size())
                written(offset, bytes.substr(0, firstPage));
        });
        if (!content_)
            return real_->write(offset, bytes);
        const std::lock_guard lock(owner_.counting_);
        written(offset, bytes);
    }

private:
    // Counts first, so that an operation that fails has not touched the real file.
    File& counted() {
        owner_.count(path_);
        return *real_;
    }

    /// Under the owner's lock.
    void written(std::uint64_t offset, std::string_view bytes) {
        real_->write(offset, bytes);
        if (content_)
            owner_.written(*content_, offset, bytes);
    }

    // Must outlive the file, which uses it in nearly every call.
    FailingFiles& owner_;
    Path path_;
    std::unique_ptr<File> real_;
    Held content_; ///< null unless the power is to be cut
};

// With remaining_ at 3 the third operation from now fails; at 0 no failure is pending. The partial
// work is done only by the operation that strikes, not by later ones on a dead disk.
void FailingFiles::count(const Path& file, const std::function<void()>& partly) {
    const std::lock_guard lock(counting_);
    const bool strikes = remaining_ > 0 && --remaining_ == 0;
    if (strikes && partly)
        partly();
    if (strikes) {
        // A second strike, or any fault but Once, is for good. After a first Once the disk works
        // again, and a dieAt_ other than 0 starts the countdown to the final one.
        if (struck_ || fault_ != Fault::Once)
            dead_ = true;
        else
            remaining_ = std::exchange(dieAt_, 0);
        struck_ = true;
    }
    if (strikes || dead_)
        throw Error("Cannot use " + pathText(file) + ": the disk has failed");
}

// What a name holds when it is first met counts as flushed, so this must run before the real file
// is changed. A file that does not exist is kept as null. The reference is to the entry in names_,
// so assigning to it changes the record.
FailingFiles::Held& FailingFiles::named(const Path& file) {
    const std::string key = keyOf(file);
    if (const auto found = names_.find(key); found != names_.end())
        return found->second;
    Held content;
    if (real_.exists(file)) {
        std::string bytes = bytesOf(file);
        // Taken before bytes is moved from in the next statement.
        const std::uint64_t size = bytes.size();
        content = std::make_shared<Content>(Content{std::move(bytes), size, {}});
    }
    flushedNames_[key] = content;
    return names_[key] = content;
}

// Null content stands for a removal. The naming holds at once for the running program, but for
// cutPower only as one that may be lost.
void FailingFiles::renamed(const std::string& name, Held content) {
    names_[name] = content;
    unflushedNamings_.push_back({folderOf(name), {{name, std::move(content)}}});
}

// Must run before the bytes change. It saves the flushed state of each piece that the range
// touches, and only the first time, as later states were never flushed. With pieces of 512 bytes,
// the range 700 to 1100 saves pieces 1 and 2. A piece past the flushed end is saved as empty, so
// that it counts as changed too.
void FailingFiles::keepFlushed(Content& content, std::uint64_t from, std::uint64_t to) {
    const std::uint64_t piece = piece_;
    for (std::uint64_t at = from / piece * piece; at < to; at += piece)
        if (!content.flushedPieces.contains(at / piece))
            content.flushedPieces[at / piece] =
                at < content.flushedSize ? content.bytes.substr(at, std::min(piece, content.flushedSize - at))
                                         : std::string();
}

void FailingFiles::written(Content& content, std::uint64_t offset, std::string_view bytes) {
    keepFlushed(content, offset, offset + bytes.size());
    // A write past the end leaves a gap, which reads as zeros.
    if (content.bytes.size() < offset + bytes.size())
        content.bytes.resize(offset + bytes.size(), '\0');
    std::ranges::copy(bytes, content.bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

void FailingFiles::truncated(Content& content, std::uint64_t size) {
    // Covers cutting and growing alike: from 1000 to 200 or from 200 to 1000, the range is 200 to
    // 1000.
    keepFlushed(content, std::min<std::uint64_t>(size, content.bytes.size()),
                std::max<std::uint64_t>(size, content.bytes.size()));
    content.bytes.resize(size, '\0');
}

std::unique_ptr<File> FailingFiles::open(const Path& file, Access access, Sharing sharing) {
    count(file);
    if (!cutsPower())
        return std::make_unique<FailingFile>(*this, file, real_.open(file, access, sharing), nullptr);
    const std::lock_guard lock(counting_);
    // Comes before the real open, which with Create would empty the file before its bytes were
    // noted.
    Held& content = named(file);
    auto real = real_.open(file, access, sharing);
    // A new file is a new name in its folder; an existing one keeps its name and only loses its
    // bytes.
    if (access == Access::Create && !content)
        renamed(keyOf(file), content = std::make_shared<Content>());
    else if (access == Access::Create)
        truncated(*content, 0);
    return std::make_unique<FailingFile>(*this, file, std::move(real), content);
}

bool FailingFiles::exists(const Path& file) {
    count(file);
    return real_.exists(file);
}

void FailingFiles::rename(const Path& from, const Path& to) {
    count(to);
    if (!cutsPower())
        return real_.rename(from, to);
    const std::lock_guard lock(counting_);
    // A copy, because the entry for the old name is set to null below.
    const Held moved = named(from);
    // Called only to note what the target held before it is replaced.
    named(to);
    real_.rename(from, to);
    names_[keyOf(to)] = moved;
    names_[keyOf(from)] = nullptr;
    // Both names go into one naming, so a cut keeps the whole rename or none of it.
    unflushedNamings_.push_back({folderOf(keyOf(to)), {{keyOf(to), moved}, {keyOf(from), nullptr}}});
}

void FailingFiles::remove(const Path& file) {
    count(file);
    if (!cutsPower())
        return real_.remove(file);
    const std::lock_guard lock(counting_);
    named(file);
    real_.remove(file);
    renamed(keyOf(file), nullptr);
}

void FailingFiles::flushFolderOf(const Path& file) {
    count(file);
    const std::lock_guard lock(counting_);
    const std::string folder = folderOf(keyOf(file));
    // Goes through the namings in the order they were made, so the last one for a name wins. Those
    // of other folders stay unflushed.
    std::erase_if(unflushedNamings_, [&](const Naming& naming) {
        if (naming.folder != folder)
            return false;
        for (const auto& [name, content] : naming.names)
            flushedNames_[name] = content;
        return true;
    });
}

// Choice 0 keeps all that was not flushed, 1 loses all of it, 2 and 3 split it by piece, and
// higher ones mix it. The record is not changed, so one stop can be laid out again with another
// choice. False means that this choice has nothing new to offer; with more than four things to
// lose, that never comes, and the caller has to set the limit.
bool FailingFiles::cutPower(int choice) {
    namespace fs = std::filesystem;
    const std::lock_guard lock(counting_);
    std::set<std::string> folders;
    for (const auto& each : names_)
        folders.insert(folderOf(each.first));
    // Taken at the first cut only, as later calls find the folders as the cut before left them.
    if (!stopped_) {
        stopped_.emplace();
        for (const std::string& folder : folders)
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.is_regular_file())
                    (*stopped_)[keyOf(entry.path())] = bytesOf(entry.path());
    }

    // What may be lost, in a fixed order: of each file its length and its pieces, and the namings.
    std::vector<Content*> contents;
    // After a rename the same content can be found under two names, but its pieces must be counted
    // once.
    const auto add = [&](const Held& content) {
        if (content && std::ranges::find(contents, content.get()) == contents.end())
            contents.push_back(content.get());
    };
    for (const auto& each : names_)
        add(each.second);
    for (const auto& each : flushedNames_)
        add(each.second);
    // A file that was created and removed again without a flush is found only here.
    for (const Naming& naming : unflushedNamings_)
        for (const auto& each : naming.names)
            add(each.second);
    // The places in lost are, for each content, its length if it was cut shorter and then its
    // pieces, and after these the namings. The loops below step through next in this same order.
    std::size_t choices = unflushedNamings_.size();
    for (const Content* content : contents)
        choices += content->flushedPieces.size() + (content->bytes.size() < content->flushedSize ? 1 : 0);

    if (choice != 0 && choices == 0)
        return false;
    std::vector<bool> lost(choices, choice == 1);
    if (choice == 2 || choice == 3) {
        // The first piece of each file, where its header is, lost and the rest kept, or the other way round.
        std::size_t next = 0;
        for (const Content* content : contents) {
            next += content->bytes.size() < content->flushedSize ? 1 : 0;
            for (std::size_t n = 0; n < content->flushedPieces.size(); ++n)
                lost[next++] = (n == 0) == (choice == 2);
        }
        for (; next < choices; ++next)
            lost[next] = choice == 3;
    } else if (choice > 3 && choices <= 4) {
        // The bits of mix say what is lost. With two choices, mix 1 loses the first and mix 2 the
        // second, and 3 would lose both, which choice 1 has done already.
        const int mix = choice - 3; // neither none nor all
        if (mix >= (1 << choices) - 1)
            return false;
        for (std::size_t n = 0; n < choices; ++n)
            lost[n] = (mix >> n & 1) != 0;
    } else if (choice > 3) {
        // The seed depends only on the choice and the count, so a failing mix can be had again.
        std::mt19937_64 random(static_cast<std::uint64_t>(choice) * 7919 + choices);
        for (std::size_t n = 0; n < choices; ++n)
            lost[n] = (random() & 1) != 0;
    }

    const std::uint64_t piece = piece_;
    std::size_t next = 0;
    std::map<const Content*, std::string> images;
    for (const Content* content : contents) {
        // A file that was cut shorter keeps the cut or loses it; one that grew ends where its last piece that
        // is kept ends.
        std::string bytes = content->bytes;
        const bool shorter = bytes.size() < content->flushedSize;
        // next moves on only for a file that was cut shorter, as only such a file has a place for
        // its length.
        std::uint64_t size = shorter && lost[next++] ? content->flushedSize : std::uint64_t{0};
        // Long enough for both states, so that lost pieces beyond the present end can be put back.
        bytes.resize(std::max<std::uint64_t>(bytes.size(), content->flushedSize), '\0');
        for (const auto& [at, flushed] : content->flushedPieces) {
            if (!lost[next++]) {
                // With pieces of 512 bytes, a file flushed at 600 that grew to 1500 ends at 1024
                // if piece 1 is kept and piece 2 lost. The other way round it ends at 1500, with
                // zeros in piece 1 after its 88 flushed bytes.
                size = std::max(size, std::min<std::uint64_t>(content->bytes.size(), (at + 1) * piece));
                continue;
            }
            for (std::uint64_t offset = at * piece;
                 offset < std::min<std::uint64_t>(bytes.size(), (at + 1) * piece); ++offset)
                bytes[offset] = offset - at * piece < flushed.size() ? flushed[offset - at * piece] : '\0';
        }
        bytes.resize(std::max(size, shorter ? content->bytes.size() : content->flushedSize));
        images[content] = std::move(bytes);
    }
    // Starts from the flushed names and adds the namings that are kept, in their order. Each may
    // be lost by itself, so a later one can survive an earlier one.
    std::map<std::string, Held> names = flushedNames_;
    for (const Naming& naming : unflushedNamings_)
        if (!lost[next++])
            for (const auto& [name, content] : naming.names)
                names[name] = content;

    for (const std::string& folder : folders)
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                fs::remove(entry.path());
    // Files that were never used through this object come back as they were at the first cut.
    for (const auto& [file, bytes] : *stopped_)
        if (!names.contains(file))
            replaceWith(file, bytes);
    for (const auto& [name, content] : names)
        if (content)
            replaceWith(name, images[content.get()]);
    return true;
}

} // namespace support
