#include "platform/tables/index/index_file.hpp"

#include "platform/tables/files/bytes.hpp"
#include "platform/tables/index/mark.hpp"
#include "platform/tables/index/tree_builder.hpp"
#include "platform/tables/text.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <map>
#include <mutex>
#include <thread>

namespace tables {
namespace {

constexpr ByteRange lockByte{0x7FFFFFFE};
constexpr std::size_t mostTags = 1024;
/// How far back from a probed record a conditional tag is looked for a record that it includes.
constexpr RecordNumber probeReach = 8;
/// How many of the last records are asked whether another program is writing them: each program has one or
/// a few in flight at a time.
constexpr RecordNumber inFlightReach = 64;
/// The most pages that a count of keys reads at once.
constexpr std::size_t maxRunPages = 512;

/// The count and the counter at which the keys of each index in this program were last counted, by path.
std::mutex countedLock;
std::map<Path, std::string> countedAt;

bool countedBefore(const Path& path, const std::string& probed) {
    const std::lock_guard guard(countedLock);
    const auto found = countedAt.find(path);
    return found != countedAt.end() && found->second == probed;
}

void rememberCounted(const Path& path, const std::string& probed) {
    const std::lock_guard guard(countedLock);
    countedAt[path] = probed;
}
/// How long another program may take from counting its new records to adding their keys.
constexpr std::chrono::milliseconds othersKeysWait{1000};

static_assert(markAt + markText.size() == tagHeaderSize);

std::string newDirectoryHeader(std::size_t nameLength) {
    std::string header(tagHeaderSize, '\0');
    putLittleEndian(header, 12, 2, nameLength);
    header[14] = '\xE0';
    header[15] = header[504] = header[506] = header[510] = 1;
    return header.replace(markAt, markText.size(), markText);
}

/// The index as it is, with its pages to be changed in memory alone.
class CopyInMemory final : public File {
public:
    explicit CopyInMemory(File& file) : bytes_(file.size(), '\0') { bytes_.resize(file.read(0, bytes_)); }

    bool writable() const override { return true; }
    std::uint64_t size() override { return bytes_.size(); }
    std::size_t read(std::uint64_t offset, std::span<char> into) override {
        if (offset >= bytes_.size())
            return 0;
        return bytes_.copy(into.data(), into.size(), offset);
    }
    void write(std::uint64_t offset, std::string_view bytes) override {
        if (offset + bytes.size() > bytes_.size())
            bytes_.resize(offset + bytes.size(), '\0');
        bytes_.replace(offset, bytes.size(), bytes);
    }
    void truncate(std::uint64_t size) override { bytes_.resize(size); }
    void flush() override {}
    bool tryLock(ByteRange, Sharing) override { return true; }
    void unlock(ByteRange) noexcept override {}
    bool lockedElsewhere(ByteRange) override { return false; }
    void giveWay() noexcept override {}

private:
    std::string bytes_;
};

} // namespace

IndexFile::IndexFile(Path path, std::unique_ptr<File> file, Store& store)
    : path_(std::move(path)), file_(std::move(file)), store_(store),
      pages_(path_, *file_, [this] { lockForMissingPage(); }) {
    const Unlocker unlocker{*this};
    lock(Sharing::Shared);
    readTags();
}

void IndexFile::create(const Path& path, Store& store, const std::vector<Tag>& tags) {
    PageCache::forgetDamage(path);
    std::string headers = newDirectoryHeader(directoryFormat.length);
    KeyList names(directoryFormat.length, tags.size());
    std::set<PageOffset> kept{0, pageSize};
    for (const Tag& tag : tags) {
        toCodePage(padRight(upper(tag.name), directoryFormat.length))
            .copy(names.add(static_cast<RecordNumber>(headers.size())), directoryFormat.length);
        addHeaderPages(kept, headers.size());
        headers += IndexTag::encode(tag, store.layout());
    }
    names.sort();

    std::unique_ptr<File> file = store.files().system.open(path, Access::Create, Sharing::Exclusive);
    TreeBuilder builder(*file, std::move(kept));
    putLittleEndian(headers, 0, 4, builder.build(names, directoryFormat, true));
    putLittleEndian(headers, keyedAt, 4, store.records().count());
    file->write(0, headers);
    builder.finish();
    IndexFile(path, std::move(file), store).recover(); // the keys are built as they are after a crash
}

// Reading the directory.

std::vector<Place> IndexFile::directory() {
    std::vector<Place> entries;
    Tree tree(pages_, 0, directoryFormat);
    for (LeafPosition found = tree.firstFrom({}); found;
         found = tree.firstFrom({entries.back().key, entries.back().record + 1})) {
        if (entries.size() == mostTags)
            throw pages_.damaged("it has too many tags");
        entries.push_back(Place::of(found.entry()));
    }
    std::ranges::sort(entries, {}, &Place::record);
    return entries;
}

void IndexFile::readTags() {
    if (littleEndian(header_, 12, 2) != directoryFormat.length)
        throw pages_.damaged("it is not a compound index");
    directory_ = directory();
    if (directory_.empty())
        throw pages_.damaged("it holds no tags");
    std::uint64_t firstFree = tagHeaderSize;
    for (const Place& entry : directory_) {
        const auto offset = static_cast<PageOffset>(entry.record);
        std::optional<IndexTag> tag = IndexTag::decode(lower(trim(fromCodePage(upToZero(entry.key)))), offset,
                                                       pages_.read(offset, tagHeaderSize), store_.layout());
        if (!tag || offset < firstFree)
            throw pages_.damaged("the header of a tag makes no sense");
        firstFree = entry.record + tagHeaderSize;
        if (!tag->evaluable())
            guessPadding(*tag);
        tags_.push_back(std::move(*tag));
    }
}

void IndexFile::guessPadding(IndexTag& tag) {
    const KeyFormat binary{tag.format().length, '\0'};
    if (binary.length != 4 && binary.length != 8)
        return;
    if (const LeafPosition first = Tree(pages_, tag.offset(), binary).firstFrom({}))
        tag.guessPadding(first.entry().key);
    pages_.clear();
}

// Keeping in step with other programs.

// One bound for all that a read waits for, the repair's waits included.
void IndexFile::lockToRead() {
    const Waits waits{*this};
    if (copy_) { // the file has moved on since it was copied
        copy_.reset();
        pages_.moveTo(*file_);
        forget();
    }
    lock(Sharing::Shared);
    if (marked() || keysMissing())
        writable() ? lockToWrite() : orderInMemory();
}

void IndexFile::lockToWrite() {
    if (!writable())
        throw Error("The file " + pathText(path_) + " needs to be repaired, but is read-only.");
    lock(Sharing::Exclusive);
    if (marked())
        return repair();
    // Judged once: records that another program counts from now on are its own, and are given the wait too.
    if (!keysMissing())
        return;
    const RecordNumber judged = judged_;
    if (!awaitOthersKeys())
        repair(judged);
}

// A program that keeps an index lets go of the header before it takes the index to add the keys of what it
// has appended. Until then its records look like those of a program that keeps none, and a rebuild would
// give the tags keys that it then adds a second time.
// With our mark in the file, the tags are rebuilt whatever that program adds, and the wait ends once it has.
bool IndexFile::awaitOthersKeys() {
    const bool ours = marked();
    const std::string counter = header_.substr(counterAt, 4);
    for (const Clock::time_point until = othersKeysDeadline(); Clock::now() < until;) {
        pause();
        if (ours && (!marked() || header_.compare(counterAt, counter.size(), counter) != 0))
            return true;
        if (ours)
            continue;
        if (marked())
            return false;
        if (!keysMissing() || header_.compare(counterAt, counter.size(), counter) != 0)
            return true;
    }
    return false;
}

// The tags are built afresh from the records into a copy of the file, which serves until the file or the
// count moves on.
void IndexFile::orderInMemory() {
    const RecordNumber count = store_.records().checkedCount();
    copy_ = std::make_unique<CopyInMemory>(*file_);
    pages_.moveTo(*copy_);
    rebuild(count);
    header_.replace(markAt, markText.size(), markText.size(), '\0');
    copy_->write(0, header_);
    copied_ = count;
    pages_.clear();
    // Any opening that may write mends the file; without the rights to write in the folder, only indexing.
    orderedInMemory_ = Finding{"The tags of " + pathText(path_) +
                                   " lack keys of records added since they were written, and this opening "
                                   "cannot write them: they are ordered in memory.",
                               store_.files().access == Access::Read ? Finding::Mend::IndexAgain
                                                                     : Finding::Mend::FolderRights};
}

void IndexFile::lock(Sharing sharing) {
    lock_ = {};
    sharing_ = sharing;
    lock_ = Lock(*file_, lockByte, sharing, forWriters(store_.files().patience));
    if (!lock_)
        throw beingWritten(store_.path());
    catchUp();
    if (sharing == Sharing::Exclusive && directory() != directory_)
        throw Error("Another program has changed the tags of " + pathText(path_) +
                    ". Close the table and open it again.");
}

void IndexFile::lockForMissingPage() {
    if (lock_)
        return;
    const Waits waits{*this};
    lock_ = Lock(*file_, lockByte, Sharing::Shared, forWriters(store_.files().patience));
    if (!lock_)
        throw beingWritten(store_.path());
    if (!isCurrent())
        throw Overtaken();
}

bool IndexFile::isCurrent() {
    // Our own writers move the counter as they leave the mark, so the counter tells of both.
    std::array<char, 4> counter{};
    return !header_.empty() && !marked() && file_->read(counterAt, counter) == counter.size() &&
           header_.compare(counterAt, counter.size(), counter.data(), counter.size()) == 0 &&
           (!copy_ || store_.records().count() == copied_);
}

IndexFile::Waits::Waits(IndexFile& index) : index_(index), outermost_(!index.waiting_) {
    if (outermost_) {
        index_.waiting_ = true;
        index_.waitsBegan_ = Clock::now();
    }
}

IndexFile::Waits::~Waits() {
    if (outermost_)
        index_.waiting_ = false;
}

IndexFile::Clock::time_point IndexFile::othersKeysDeadline() const {
    if (finding())
        return Clock::time_point::min();
    return std::min(Clock::now() + othersKeysWait, othersBound());
}

IndexFile::Clock::time_point IndexFile::othersBound() const {
    return (waiting_ ? waitsBegan_ : Clock::now()) + store_.files().patience;
}

bool IndexFile::othersAtWork(std::initializer_list<RecordNumber> records, RecordNumber from) {
    const auto atWork = [this](RecordNumber record) {
        return std::ranges::find(ownRecords_, record) == ownRecords_.end() && store_.heldElsewhere(record);
    };
    bool held = std::ranges::any_of(records, atWork);
    if (!held && from != 0) {
        const RecordNumber count = store_.records().count();
        for (RecordNumber record = count; !held && record >= from && count - record < inFlightReach; --record)
            held = atWork(record);
    }
    if (held && Clock::now() >= othersBound())
        throw beingWritten(store_.path());
    return held;
}

bool IndexFile::othersAtWorkAnywhere() {
    const bool held = store_.anyHeldElsewhere(store_.records().count(), ownRecords_);
    if (held && Clock::now() >= othersBound())
        throw beingWritten(store_.path());
    return held;
}

void IndexFile::pause() {
    const Sharing sharing = sharing_;
    lock_ = {};
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    lock(sharing);
}

bool IndexFile::confirm(const IndexTag& tag, Entry entry) {
    if (copy_) { // built from the records just now: one has changed since
        copied_ = 0;
        return false;
    }
    // Another program may be between writing a record and its keys, and holds the record's lock if it
    // follows the siblings' order.
    const Waits waits{*this};
    const Clock::time_point until = othersKeysDeadline();
    const auto number = static_cast<RecordNumber>(entry.record);
    std::string record;
    std::string scratch;
    for (;;) {
        if (!isCurrent())
            return false;
        store_.records().read(number, record);
        // A record damaged in itself is shown as it is, and told as its own damage.
        if (tag.holds(store_.view(record), entry.key, scratch) ||
            store_.records().damagedInItself(number, record))
            return true;
        if (!othersAtWork({number}) && Clock::now() >= until)
            throw damaged("its tag " + tag.declaration().name + " gives record " + std::to_string(number) +
                          " a key that is not the record's");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void IndexFile::catchUp() {
    std::string header = pages_.read(0, tagHeaderSize);
    if (header != header_)
        pages_.clear();
    header_ = std::move(header);
}

void IndexFile::forget() {
    header_.clear();
    pages_.clear();
}

// The mark.

bool IndexFile::marked() const {
    return std::string_view(header_).ends_with(markText);
}

// Any record appended without keys lacks them in every tag, and the last record is among them. Records that
// we counted ourselves were keyed up to then, so the first one after those is asked too: that catches records
// appended without keys before another program that keeps the index appended its own, provided that we wrote
// the index last. Keys missing from among the records that neither probe reaches after another program wrote
// it are found by a count of one tag's entries. None of them sees a record changed without its key.
bool IndexFile::keysMissing() {
    // Another program may be between writing a record and its keys: a tag that disagrees is judged again once
    // that program has had the time to add them, and for as long as it holds a record that the verdict rests
    // on, which it does if it follows the siblings' order.
    const Waits waits{*this};
    const Clock::time_point until = othersKeysDeadline();
    for (;;) {
        if (header_.empty())
            return false;
        const RecordNumber count = store_.records().count();
        std::string probed(4, '\0');
        putLittleEndian(probed, 0, 4, count);
        probed += header_.substr(counterAt, 4);
        if (probed == probed_)
            return false;
        judged_ = count;
        const auto known = static_cast<RecordNumber>(littleEndian(header_, keyedAt, 4));
        const bool probesKnown = known > 0 && known < count - 1;
        bool missing = false;
        const IndexTag* disagreeing = nullptr;
        for (const IndexTag& tag : tags_) {
            if (!tag.evaluable() || count == 0)
                continue;
            const bool lastMissing = !holdsKeyOf(tag, count);
            if (!lastMissing && !(probesKnown && !holdsKeyOf(tag, known + 1)))
                continue;
            // Records appended without keys are the last ones. A tag that lacks the key of the first record
            // too disagrees with its own expression, which no rebuild from that expression can mend; so does
            // one that lacks the key of a last record that it held when we wrote it, as one torn or changed
            // without its key leaves it. Unless it holds no key at all: then every record was appended
            // without keys, as to a table emptied by a pack.
            if (((lastMissing && count <= known) || (count > 1 && !holdsKeyOf(tag, 1))) &&
                treeOf(tag).firstFrom({}))
                disagreeing = disagreeing ? disagreeing : &tag;
            else
                missing = true;
        }
        // Keys missing from among the records that neither probe reaches: counted once, when another program
        // has written the index since we last did.
        if (!missing && !disagreeing && count != 0 && othersWroteLast() && !countedBefore(path_, probed)) {
            const std::optional<std::uint64_t> keys = countKeys();
            missing = keys && *keys < count;
            if (!missing)
                rememberCounted(path_, probed);
        }
        if ((missing || disagreeing) &&
            othersAtWork({count, probesKnown ? known + 1 : 0, disagreeing ? RecordNumber{1} : 0})) {
            pause();
            if (marked())
                return true;
            continue;
        }
        if (missing && !disagreeing) {
            keyed_ = 0;
            return true;
        }
        if (disagreeing && Clock::now() < until) {
            pause();
            if (marked())
                return true;
            continue;
        }
        if (disagreeing)
            damaged("its tag " + disagreeing->declaration().name +
                    " does not hold the keys that its expression gives the records");
        probed_ = std::move(probed);
        keyed_ = count;
        return false;
    }
}

bool IndexFile::othersWroteLast() const {
    const std::string_view header(header_);
    const std::string_view ours = header.substr(ourCounterAt, 4);
    return ours != header.substr(counterAt, 4) || ours == std::string_view("\0\0\0\0", 4);
}

// The pages of one tag are read straight from the file, the leaves only for their count, and neighbours in
// one read: a tree that a build left has most of its leaves one after another.
std::optional<std::uint64_t> IndexFile::countKeys() {
    const auto counted = std::ranges::find_if(tags_, [](const IndexTag& tag) {
        return tag.evaluable() && tag.declaration().condition.empty() && !tag.declaration().unique;
    });
    if (counted == tags_.end())
        return std::nullopt;
    File& file = pagesFile();
    const std::uint64_t size = file.size() / pageSize * pageSize;
    std::string bytes(4, '\0');
    if (file.read(counted->offset(), bytes) != bytes.size())
        return std::nullopt;
    std::uint64_t keys = 0;
    std::set<PageOffset> seen;
    std::string run;
    for (std::vector<PageOffset> waiting{static_cast<PageOffset>(littleEndian(bytes, 0, 4))};
         !waiting.empty();) {
        std::ranges::sort(waiting, std::greater());
        std::size_t pages = 1;
        while (pages < waiting.size() && pages < maxRunPages &&
               waiting[waiting.size() - 1 - pages] == waiting.back() + pages * pageSize)
            ++pages;
        const PageOffset first = waiting.back();
        waiting.resize(waiting.size() - pages);
        if (first % pageSize != 0 || first + pages * pageSize > size)
            return std::nullopt;
        run.resize(pages * pageSize);
        if (file.read(first, run) != run.size())
            return std::nullopt;
        for (std::size_t at = 0; at < run.size(); at += pageSize) {
            if (!seen.insert(static_cast<PageOffset>(first + at)).second)
                return std::nullopt;
            const std::string_view page = std::string_view(run).substr(at, pageSize);
            if ((page[0] & 2) != 0) {
                keys += littleEndian(page, 2, 2);
                continue;
            }
            const std::optional<Page> inner = Page::decode(page, counted->format());
            if (!inner)
                return std::nullopt;
            waiting.insert(waiting.end(), inner->children.begin(), inner->children.end());
        }
    }
    return keys;
}

bool IndexFile::holdsKeyOf(const IndexTag& tag, RecordNumber record) {
    std::string bytes;
    for (RecordNumber number = record; number > 0 && record - number < probeReach; --number) {
        try {
            store_.records().read(number, bytes);
        } catch (const Damaged&) {
            return true; // a table that is cut short says so itself
        }
        // So does a record damaged in itself, which no rebuild goes round: one torn in place is no record
        // appended without keys.
        if (store_.records().damagedInItself(number, bytes))
            return true;
        const RecordView view = store_.view(bytes);
        if (!tag.includes(view))
            continue;
        const std::string key = tag.keyOf(view);
        const bool unique = tag.declaration().unique;
        const LeafPosition found = treeOf(tag).firstFrom({key, unique ? 0 : number});
        return found && found.entry().key == key &&
               (unique ? found.entry().record <= number : found.entry().record == number);
    }
    return true;
}

void IndexFile::mark(RecordNumber reached) {
    putBigEndian(header_, counterAt, 4, bigEndian(header_, counterAt, 4) + 1);
    putLittleEndian(header_, keyedAt, 4, reached);
    file_->write(0, header_.replace(markAt, markText.size(), markText));
    file_->flush();
}

// No flush: where it is lost, the next opening only waits for keys of others that never come.
void IndexFile::markReached(RecordNumber reached) {
    putLittleEndian(header_, keyedAt, 4, reached);
    file_->write(0, header_);
}

// No flush: a mark that outlives a power cut costs a rebuild, and nothing else.
void IndexFile::unmark(std::optional<RecordNumber> keyed) {
    const std::uint64_t counter = bigEndian(header_, counterAt, 4);
    if (!keyed)
        keyed = keyed_ != 0 ? keyed_ : static_cast<RecordNumber>(littleEndian(header_, keyedAt, 4));
    putBigEndian(header_, counterAt, 4, counter + 1);
    header_.replace(ourCounterAt, 4, header_, counterAt, 4);
    putLittleEndian(header_, keyedAt, 4, *keyed);
    file_->write(0, std::string(header_).replace(markAt, markText.size(), markText.size(), '\0'));
    header_.replace(markAt, markText.size(), markText.size(), '\0');
}

void IndexFile::recover() {
    const Unlocker unlocker{*this};
    const Waits waits{*this};
    lockToRead();
}

// The count and the records are read under the header lock, so that no writer of any program is in the middle
// of an append, and what a save of ours that died left is seen to first.
void IndexFile::repair(std::optional<RecordNumber> judged) {
    RecordFile& records = store_.records();
    HeaderLock header = records.lockHeader(Patience(0));
    if (!header) {
        // Its holder may be waiting for this lock.
        lock_ = {};
        header = records.lockHeader();
        if (!header)
            throw beingWritten(store_.path());
        lock(Sharing::Exclusive);
    }
    // Records counted since the verdict, or past those of the save of ours that died, may be those of a
    // program that waits for the index to add their keys. Nothing more is appended while the header is ours,
    // so one more wait gives them all the same time.
    if (marked()) {
        if (records.count() > littleEndian(header_, keyedAt, 4) && awaitOthersKeys() && !marked())
            return;
    } else if (!keysMissing() || (judged && judged_ != *judged && awaitOthersKeys())) {
        return;
    }
    // Nor is a record rebuilt over that another program holds, wherever it lies: it is writing the record,
    // or its keys, and may yet put back what it changed.
    if (othersAtWorkAnywhere()) {
        do
            pause();
        while (othersAtWorkAnywhere());
        if (!marked() && !keysMissing())
            return;
    }
    assert(header); // step 1 of the rebuild: no record is counted meanwhile
    store_.recover();
    const RecordNumber count = records.checkedCount();
    rebuild(count);
    unmark(count);
}

} // namespace tables
