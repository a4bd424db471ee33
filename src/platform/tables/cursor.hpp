#pragma once

#include "platform/tables/declaration.hpp"
#include "platform/tables/filter.hpp"
#include "platform/tables/finding.hpp"
#include "platform/tables/holding.hpp"
#include "platform/tables/paths.hpp"
#include "platform/tables/record_number.hpp"
#include "platform/tables/value.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tables {

class FileSystem;

/// Values by field name.
using Row = std::vector<std::pair<std::string, Value>>;

struct OpenOptions {
    bool exclusive = false;
    bool readOnly = false;
    /// For reading only, as with `readOnly`, in stored order: the index is left unopened, and so nothing
    /// about it is judged or among the findings.
    bool withoutIndex = false;
    FileSystem* files = nullptr; ///< the operating system's when null
    /// How long a locked record is waited for; a writer in the midst of its work, five times as long.
    std::chrono::milliseconds patience{1500};
    Holding holding{};
};

/// How a buffered update ended. Unless it is `Saved`, nothing was written and everything is still pending.
enum class [[nodiscard]] Update{Saved, Locked, ChangedByAnother};
enum class Conflict { Refuse, Overwrite };

/// One view of a table: its own position, order, filter and pending changes. Any number of cursors, in any
/// number of programs, may be open on one file. Records marked deleted are hidden. Names of fields and tags
/// are taken in any letter case. Whatever fails throws `Error`.
class Cursor {
public:
    /// Opens the table file in stored order, on its first record. Throws `InUse` when it is held.
    explicit Cursor(const Path& file, const OpenOptions& options = {});
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor(); ///< drops pending changes and releases locks

    // The table.

    const Path& path() const;
    const std::vector<Field>& fields() const; ///< without hidden system fields
    bool hasField(std::string_view name) const;
    const Field& field(std::string_view name) const;
    std::vector<Tag> tags() const;
    bool hasTag(std::string_view name) const;
    /// With deleted records and those appended but still pending.
    RecordNumber recordCount() const;
    /// What the engine has found amiss in the table's files so far; empty for a sound table.
    std::vector<Finding> findings() const;

    // The view. Changing it does not move the cursor.

    /// An empty name means stored order. Throws `MissingTag`.
    void setOrder(std::string_view tag, bool reversed = false);
    const std::string& order() const; ///< the tag's name in lower case
    void setFilter(Filter filter);
    const Filter& filter() const;

    // Moving. Pending changes count: a changed or appended row is met where its values now place it.

    /// Past the last record, where every field reads blank. In an empty view both flags are true.
    bool eof() const;
    /// The last move tried to go before the first record, and the cursor stayed on that one.
    bool bof() const;
    /// One more than `recordCount` at `eof`.
    RecordNumber recordNumber() const;
    void goTop();
    void goBottom();
    /// To that record, read afresh, whether or not the view shows it; beyond the last, to `eof`.
    void goTo(RecordNumber record);
    void skip(int count = 1);
    /// To the first visible record whose key in the current order equals `key` or, for a text, begins
    /// with it; otherwise to `eof`. For a whole-key match pad the text to the key's width.
    bool seek(const Value& key);
    /// Keeps the view to the keys that `seek(key)` would match, without a pass over the others; until
    /// `clearKeyRange` or the next `setOrder`.
    void setKeyRange(const Value& key);
    void clearKeyRange();
    /// Whether the view shows the current record.
    bool visible() const;
    /// Roughly how far through the order the cursor stands, from 0 to 1, without counting.
    double fraction() const;
    void goToFraction(double fraction);

    // The current record.

    /// A character field comes at its full width.
    Value get(std::string_view field) const;
    /// `get(field).text()` and `get(field).number()`, read without the value in between.
    std::string text(std::string_view field) const;
    double number(std::string_view field) const;
    Date date(std::string_view field) const { return get(field).date(); }
    /// Every field of a known type, memos included.
    Row row() const;
    /// Evaluates an expression over the current record. Each text is compiled once for the cursor.
    Value evaluate(const std::string& expression) const;
    bool matches(const Filter& filter) const;
    bool deleted() const;

    // Changing. Without buffering each call reaches the disk whole, under the record's lock, or throws.

    /// Text is cut or padded to the field; a number that does not fit, or a value of another type, throws.
    /// So does a change at `eof`.
    void set(std::string_view field, const Value& value);
    void set(const Row& values);
    /// Adds a record, blank but for `values`, and moves to it.
    void append(const Row& values = {});
    /// Marks the current record deleted, and stays on it.
    void remove();
    void recall();

    // Buffering: changes to any number of rows wait for `update` or `revert`.

    void setBuffered(bool buffered);
    bool buffered() const;
    bool hasPendingChanges() const;
    /// Whether the current record was appended and is not saved yet. Its number may change when it is; until
    /// then the records that other users append stay out of sight.
    bool isNewRecord() const;
    /// What `update` would answer now, without writing.
    Update checkUpdate(Conflict conflict = Conflict::Refuse);
    /// Writes all pending rows; the cursor stays on its row. `Overwrite` forces the fields changed here.
    Update update(Conflict conflict = Conflict::Refuse);
    /// Drops all pending changes. From a new record the cursor goes to `eof`.
    void revert();
    /// The same for the current record alone.
    void revertRecord();

    // Locks.

    /// Locks the current record against other cursors and reads it afresh; false after a bounded wait.
    [[nodiscard]] bool lock();
    void unlock(); ///< every record that this cursor locked

    // Many records at once.

    /// Stands on each record of the view in turn, from the top, and ends at `eof`. Far quicker than `skip`,
    /// since it reads ahead, but for that reason it may miss what others save meanwhile. `visit` must not
    /// move this cursor or change anything through it.
    void forEach(const std::function<void()>& visit);

    /// A read-only cursor over the saved records that pass `where`, sorted by the expressions `orderBy`
    /// and then by record number. It ignores this cursor's view and may outlive it. Its rows are numbered
    /// from 1 in their sorted order, and `recordCount` tells how many there are.
    Cursor select(const Filter& where, const std::vector<std::string>& orderBy = {}) const;

    /// Appends, by field name, the records that `source` shows and that pass `where` as they arrive here;
    /// returns how many. A damaged source or a number too wide throws with nothing appended; a process that
    /// dies meanwhile may leave the first of them, in whole parts of 64 MB. `source` may be open on this same
    /// table. `progress` is called now and then with the records read so far.
    std::size_t appendFrom(Cursor& source, const Filter& where = {},
                           const std::function<void(std::size_t)>& progress = {});

    // For the engine's own use.

    struct State;
    explicit Cursor(std::unique_ptr<State> state);
    State& state() const { return *state_; }

private:
    std::unique_ptr<State> state_;
};

/// Writes a new table in the older form, with its memo file and its tags, replacing any of that name.
void createTable(const Path& file, const std::vector<Field>& fields, const std::vector<Tag>& tags = {},
                 FileSystem* files = nullptr);

/// Writes a new table in the older form, without tags, from the records that `source` shows: the named
/// fields, or all when none is named.
void copyTable(Cursor& source, const Path& file, const std::vector<std::string>& fields = {},
               FileSystem* files = nullptr);

/// Appends many records in one go, far faster than one by one. `next` fills in a row and returns true, or
/// returns false when there are no more.
void appendAll(Cursor& table, const std::function<bool(Row&)>& next);

} // namespace tables
