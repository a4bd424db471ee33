// What cursors do with many records at once.

#include "platform/tables/index/key_list.hpp"
#include "platform/tables/maintenance.hpp"
#include "platform/tables/storage/converter.hpp"
#include "platform/tables/table/rewrite.hpp"
#include "platform/tables/view/cursor_state.hpp"

#include <filesystem>

namespace tables {
namespace {

constexpr std::size_t progressStep = 1000;

/// Whether both cursors read one table file.
bool sameFile(Cursor::State& one, Cursor::State& other) {
    // The error goes unread: when the paths cannot be compared `equivalent` returns false, and the
    // files count as different.
    std::error_code unknown;
    return &one.table() == &other.table() ||
           std::filesystem::equivalent(one.table().store().path(), other.table().store().path(), unknown);
}

/// Appends, in one save, the records that `produce` gives, of which there are about `expected`, and that
/// come from `source` when it is given.
void appendMany(Cursor::State& target, RecordNumber expected,
                const std::function<void(const RecordSink&)>& produce, Cursor::State* source = nullptr) {
    // Checked before the save is made and the end of the table locked, so a refusal comes before
    // any record is produced.
    target.editor.requireWritable();
    Save save(target.table());
    if (!save.lockEnd())
        throw inUse(target.layout().file());
    save.expect(expected);
    // Comes before `produce`, which from its first record on reads the source and appends to the
    // target in turn.
    if (source && sameFile(*source, target))
        save.holdAll();
    produce([&](Record& record) { save.append(record); });
    // Reached only when `produce` returns: an exception from reading, converting or the caller's
    // own function skips the commit.
    save.commit();
}

} // namespace

void Cursor::forEach(const std::function<void()>& visit) {
    state_->view.standOnEach(visit);
}

// One scan collects a key and a record number for each record that passes, and the sorted numbers
// become the new cursor's selection. It starts from this cursor's own records, so selecting from a
// selection narrows it.
Cursor Cursor::select(const Filter& where, const std::vector<std::string>& orderBy) const {
    const Condition condition(where, state_->layout());
    std::vector<Term> terms;
    std::size_t keyLength = 0;
    for (const std::string& expression : orderBy)
        keyLength += IndexTag::keyLength(terms.emplace_back(compile(expression, state_->layout())));

    KeyList keys(keyLength, 0);
    Store& store = state_->table().store();
    // Record n is at index n - 1, and the size of this list also sets where the scan ends.
    const std::vector<bool> eligible = state_->rows.selectedRecords();
    store.scan(1, static_cast<RecordNumber>(eligible.size()),
               [&](RecordNumber number, const RecordView& record) {
                   if (!eligible[number - 1] || record.deleted() || !condition.passes(record))
                       return;
                   // The terms' keys lie end to end in the order of `orderBy`: with lengths 10 and
                   // 8 the second is written from byte 10, and `keyLength` is 18.
                   char* key = keys.add(number);
                   for (const Term& term : terms) {
                       IndexTag::writeKey(term, IndexTag::keyLength(term), record, key);
                       key += IndexTag::keyLength(term);
                   }
               });
    keys.sort();

    std::vector<RecordNumber> selection(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        selection[i] = static_cast<RecordNumber>(keys[i].record);
    return Cursor(std::make_unique<State>(state_->rows.sharedTable(), std::move(selection)));
}

std::size_t Cursor::appendFrom(Cursor& source, const Filter& where,
                               const std::function<void(std::size_t)>& progress) {
    // Compiled against this cursor's layout, not the source's, so the filter is tested on each
    // record after it is converted.
    const Condition condition(where, state_->layout());
    Converter converter(source.state().layout(), state_->layout());
    std::size_t read = 0;
    std::size_t appended = 0;
    appendMany(
        *state_, source.recordCount(),
        [&](const RecordSink& append) {
            // One record is used again for each row, which saves making a new one every time.
            Record record;
            source.state().view.forEach([&](const RecordView& original) {
                converter.convert(original, record);
                if (condition.passes(state_->rows.view(record))) {
                    // Asked only once the record has passed, so a number that does not fit in a
                    // record filtered out does not stop the append.
                    converter.requireNumbersFit();
                    append(record);
                    ++appended;
                }
                // Counts records read, not appended: a source of 2500 reports 1000 and 2000, and
                // nothing at the end.
                if (++read % progressStep == 0 && progress)
                    progress(read);
            });
            // A source is taken whole: one with a record damaged in itself, though read, is not.
            source.state().table().store().records().requireNoDamagedRecord();
        },
        &source.state());
    return appended;
}

// Unlike `appendFrom` it has no filter and does not call `requireNumbersFit`; it returns the
// converter's count of losses instead.
std::size_t carryOver(Cursor& source, Cursor& target) {
    Converter converter(source.state().layout(), target.state().layout());
    appendMany(
        target.state(), source.recordCount(),
        [&](const RecordSink& append) {
            Record record;
            source.state().view.forEach([&](const RecordView& original) {
                converter.convert(original, record);
                append(record);
            });
        },
        &source.state());
    return converter.losses();
}

void appendAll(Cursor& table, const std::function<bool(Row&)>& next) {
    const Layout& layout = table.state().layout();
    // The number of records is not known beforehand, so 0 is expected. `next` fills the row, which
    // is empty at each call, and what it leaves there when it returns false is not appended.
    appendMany(table.state(), 0, [&](const RecordSink& append) {
        Record record;
        for (Row row; next(row); row.clear()) {
            // Starts from blanks each time, or a column that this row does not name would keep the
            // value of the row before.
            record.bytes = layout.blankRecord();
            for (const auto& [name, value] : row)
                record.set(layout.column(name), value);
            append(record);
        }
    });
}

} // namespace tables
