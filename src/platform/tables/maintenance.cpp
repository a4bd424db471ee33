#include "platform/tables/maintenance.hpp"

#include "platform/tables/files/bytes.hpp"
#include "platform/tables/index/page_cache.hpp"
#include "platform/tables/storage/converter.hpp"
#include "platform/tables/table/rewrite.hpp"
#include "platform/tables/view/cursor_state.hpp"

namespace tables {
namespace {

TableFiles exclusiveFiles(const Path& file, FileSystem* files) {
    return {orSystem(files), file, Sharing::Exclusive, OpenOptions().patience};
}

/// Holds the table, if there is one.
TableFiles holdAnyTable(const Path& file, FileSystem* files) {
    TableFiles held = exclusiveFiles(file, files);
    if (held.system.exists(file))
        held.openTable();
    return held;
}

void setIndexFlag(TableFiles& files, bool set) {
    const Layout layout = RecordFile(files.path, *files.table, files.patience).layout();
    if (layout.announcesIndex() == set)
        return;
    const auto flags = static_cast<char>(layout.header()[Layout::flagsAt] ^ Layout::indexFlag);
    files.table->write(Layout::flagsAt, {&flags, 1});
    files.table->flush();
}

/// Throws, saying that the table is left as it is and what mends it, once its memo file has been found
/// damaged; naming the record whose memo was read, if any.
void requireMemosWhole(const Store& store, RecordNumber reading = 0) {
    if (const std::optional<Finding>& damage = store.memos() ? store.memos()->finding() : std::nullopt) {
        // Unless what was found names the record already.
        const bool named = damage->found.find("record " + std::to_string(reading) + " ") != std::string::npos;
        throw Error(
            damage->found +
            (reading == 0 || named ? "" : " Record " + std::to_string(reading) + " points to that memo.") +
            " It was left as it is. " + sayMend(damage->mend));
    }
}

void requireEvaluable(const std::vector<Tag>& tags, const Layout& layout) {
    for (const Tag& tag : tags)
        IndexTag::encode(tag, layout);
}

/// The table must not announce an index until this one is whole.
void addIndex(TableFiles& files, const std::vector<Tag>& tags) {
    if (tags.empty())
        return;
    Store store(files);
    IndexFile::create(files.indexPath(), store, tags);
    files.system.flushFolderOf(files.path);
    setIndexFlag(files, true);
}

void writeCopy(TableFiles& files, Cursor& source, const std::vector<Field>& fields) {
    const Layout layout = Layout::olderForm(fields, files.path);
    Converter converter(source.state().layout(), layout);
    rewriteTable(files, layout, [&](const RecordSink& add) {
        Record record;
        source.state().view.forEach([&](const RecordView& original) {
            converter.convert(original, record);
            converter.requireNumbersFit();
            add(record);
        });
    });
}

} // namespace

HeldTable::HeldTable(const Path& file, FileSystem* files)
    : files_(std::make_unique<TableFiles>(exclusiveFiles(file, files))) {
    files_->openTable();
    // What was found of the files before is judged again from what they hold now, which may be a copy put
    // back since.
    MemoFile::forgetDamage(files_->memoPath());
    PageCache::forgetDamage(files_->indexPath());
}

HeldTable::HeldTable(HeldTable&&) noexcept = default;
HeldTable& HeldTable::operator=(HeldTable&&) noexcept = default;
HeldTable::~HeldTable() = default;

Cursor HeldTable::cursor() {
    return Cursor(
        std::make_unique<Cursor::State>(std::make_shared<Table>(*files_, Table::Use::ReadWithoutIndex)));
}

RecordNumber HeldTable::countDeleted(bool packing) {
    Store store(*files_);
    requireMemosWhole(store);
    // A record that points past the memos, deleted or not, is damage of the table, which would take the next
    // new memo for its own. Where the deleted ones are dropped, the memo reads below find it in the others.
    if (MemoFile* memos = store.memos(); memos && !packing)
        try {
            memos->requirePointersBefore(memos->nextFree());
        } catch (const Damaged&) {
            requireMemosWhole(store);
            throw;
        }
    RecordNumber count = 0;
    RecordNumber reading = 0;
    const RecordNumber counted = store.records().count();
    try {
        store.scan(1, store.records().wholeRecords(), [&](RecordNumber number, const RecordView& record) {
            reading = number;
            if (number > counted)
                store.records().requireMark(number, record.bytes.front());
            store.records().inspect(number, record.bytes);
            if (record.deleted()) {
                ++count;
                return;
            }
            // The memos that a pack carries over.
            for (const Column& column : store.layout().columns())
                if (column.pointsToMemo() && memoPointer(column, record.bytes) != 0)
                    record.memo(column);
        });
        // Only a copy mends a record damaged in itself; indexing would make it look sound.
        store.records().requireNoDamagedRecord();
    } catch (const Damaged&) {
        requireMemosWhole(store, reading);
        throw;
    }
    return count;
}

void HeldTable::requireWhole() {
    Store store(*files_);
    if (const std::optional<Finding>& miscount = store.records().countFinding())
        throw Error(miscount->found + " It was left as it is. " + sayMend(miscount->mend));
    requireMemosWhole(store);
}

std::optional<std::string> HeldTable::cutZerosPastCount() {
    Store store(*files_);
    RecordFile& records = store.records();
    const RecordFile::PastCount past = records.pastCount();
    if (past.zeros == 0)
        return std::nullopt;
    records.cutAfter(records.count() + past.records);
    records.file().flush();
    return "The file " + pathText(files_->path) + " held " + std::to_string(past.zeros) +
           " bytes of zeros after its last record, as a power cut leaves them. They held nothing, and were "
           "cut off.";
}

std::optional<std::string> HeldTable::keepTornRecord() {
    Store store(*files_);
    RecordFile& records = store.records();
    const Layout& layout = store.layout();
    const RecordNumber counted = littleEndian(layout.header(), 4, 4);
    const RecordNumber whole = records.wholeRecords();
    const std::uint64_t from = layout.offsetOf(whole + 1);
    const std::uint64_t end = records.file().size();
    if (counted <= whole || end <= from)
        return std::nullopt;
    std::string bytes(end - from, '\0');
    bytes.resize(records.file().read(from, bytes));
    if (!bytes.empty() && bytes.back() == endOfRecords)
        bytes.pop_back();
    if (bytes.empty())
        return std::nullopt;
    // Those of a record torn before are kept as they were, ahead of these.
    const Path kept = companionPath(files_->path, ".torn");
    const std::string before = files_->system.exists(kept) ? readWholeFile(kept, &files_->system) : "";
    // A run that kept them and stopped before the table was set right is not to keep them twice.
    if (!before.ends_with(bytes))
        writeWholeFile(kept, before + bytes, &files_->system);
    return "The file " + pathText(files_->path) + " ends " + std::to_string(bytes.size()) +
           " bytes into its record " + std::to_string(whole + 1) +
           ", which could not be kept whole. Those bytes are kept " +
           (before.size() <= bytes.size() ? "in " : "at the end of ") + pathText(kept) +
           ", and the table holds the " + std::to_string(whole) + " records before it.";
}

void HeldTable::dropIndex() {
    setIndexFlag(*files_, false);
    files_->system.remove(files_->indexPath());
}

void HeldTable::buildTags(const std::vector<Tag>& tags) {
    Store store(*files_);
    requireEvaluable(tags, store.layout());
    store.records().countEveryWholeRecord();
    dropIndex();
    addIndex(*files_, tags);
}

void HeldTable::pack() {
    Store store(*files_);
    store.records().countEveryWholeRecord();
    rewriteTable(*files_, store.layout(), [&](const RecordSink& add) {
        Record record;
        store.scan(1, store.records().count(), [&](RecordNumber, const RecordView& original) {
            if (original.deleted())
                return;
            record.bytes = original.bytes;
            record.bytes.front() = ' ';
            for (const Column& column : store.layout().columns())
                if (column.pointsToMemo() && memoPointer(column, original.bytes) != 0)
                    record.newMemos.emplace(column.offset, original.memo(column));
            add(record);
        });
    });
}

void HeldTable::replaceWith(Cursor& source) {
    writeCopy(*files_, source, source.fields());
}

void createTable(const Path& file, const std::vector<Field>& fields, const std::vector<Tag>& tags,
                 FileSystem* files) {
    const Layout layout = Layout::olderForm(fields, file);
    requireEvaluable(tags, layout);
    TableFiles held = holdAnyTable(file, files);
    rewriteTable(held, layout, [](const RecordSink&) {});
    addIndex(held, tags);
}

void copyTable(Cursor& source, const Path& file, const std::vector<std::string>& fields, FileSystem* files) {
    std::vector<Field> chosen = fields.empty() ? source.fields() : std::vector<Field>();
    for (const std::string& name : fields)
        chosen.push_back(source.field(name));
    TableFiles held = holdAnyTable(file, files);
    writeCopy(held, source, chosen);
}

std::size_t recordLength(const Path& file, FileSystem* files) {
    const std::unique_ptr<File> table = orSystem(files).open(file, Access::Read, Sharing::Shared);
    return RecordFile(file, *table, OpenOptions().patience).layout().recordLength();
}

void removeTable(const Path& file, FileSystem* files) {
    const TableFiles held = holdAnyTable(file, files);
    for (const Path& each : {file, held.memoPath(), held.indexPath()})
        held.system.remove(each);
}

} // namespace tables
