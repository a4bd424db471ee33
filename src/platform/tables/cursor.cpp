/*
 * Passes a cursor's calls on to its shared state: the view keeps order, filter and position, the
 * editor makes changes and locks, and the rows answer for counts and pending changes. A field is
 * read by finding its column in the layout and decoding it from the current record. Expressions
 * and conditions are compiled on first use and kept in the state, so that a call repeated over
 * many records only evaluates them.
 */
#include "platform/tables/cursor.hpp"

#include "platform/tables/text.hpp"
#include "platform/tables/view/cursor_state.hpp"

namespace tables {
namespace {

// Turns the options into two settings that must agree: how the files are accessed and what the
// table is used for. Both follow from the one `readOnly` flag, so that a table used for changes
// has files opened for update.
std::shared_ptr<Table> openTable(const Path& file, const OpenOptions& options) {
    // An opening for reading only writes nothing, whatever it finds: it orders stale tags in memory, as one
    // that cannot write does.
    const bool readOnly = options.readOnly || options.withoutIndex;
    TableFiles files{orSystem(options.files), file, options.exclusive ? Sharing::Exclusive : Sharing::Shared,
                     options.patience, readOnly ? Access::Read : Access::Update};
    files.holding = options.holding;
    // `withoutIndex` is tested first because it also makes `readOnly` true, and would otherwise be
    // taken for a plain reading.
    const Table::Use use = options.withoutIndex ? Table::Use::ReadWithoutIndex
                           : readOnly           ? Table::Use::Read
                                                : Table::Use::Change;
    return std::make_shared<Table>(files, use);
}

} // namespace

Cursor::Cursor(const Path& file, const OpenOptions& options)
    : state_(std::make_unique<State>(openTable(file, options))) {}
Cursor::Cursor(std::unique_ptr<State> state) : state_(std::move(state)) {}
// The moves and the destructor are defaulted here and not in the header, where `State` is only
// declared: the unique_ptr needs the complete type to destroy it.
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
Cursor::~Cursor() = default;

// The table.

const Path& Cursor::path() const {
    return state_->layout().file();
}

const std::vector<Field>& Cursor::fields() const {
    return state_->layout().fields();
}

bool Cursor::hasField(std::string_view name) const {
    return state_->layout().find(name) != nullptr;
}

const Field& Cursor::field(std::string_view name) const {
    return state_->layout().column(name).field;
}

std::vector<Tag> Cursor::tags() const {
    std::vector<Tag> tags;
    // A selection has no index tags of its own, so its list stays empty, in keeping with `hasTag`
    // and `setOrder`.
    if (!state_->rows.isSelection())
        for (const IndexTag& tag : state_->table().tags())
            tags.push_back(tag.declaration());
    return tags;
}

bool Cursor::hasTag(std::string_view name) const {
    return !state_->rows.isSelection() && state_->table().findTag(name) != nullptr;
}

RecordNumber Cursor::recordCount() const {
    return state_->rows.count();
}

std::vector<Finding> Cursor::findings() const {
    return state_->table().findings();
}

// The view.

void Cursor::setOrder(std::string_view tag, bool reversed) {
    // An empty name passes even for a selection, since it only asks for stored order, which the
    // view is told by a null tag.
    if (!tag.empty() && state_->rows.isSelection())
        throw MissingTag("A selection from " + pathText(path()) + " has no index tag " + std::string(tag) +
                         ".");
    state_->view.setOrder(tag.empty() ? nullptr : &state_->table().tag(tag), reversed);
}

const std::string& Cursor::order() const {
    return state_->view.orderName();
}

void Cursor::setFilter(Filter filter) {
    state_->view.setFilter(std::move(filter));
}

const Filter& Cursor::filter() const {
    return state_->view.filter();
}

// Moving.

bool Cursor::eof() const {
    return state_->view.eof();
}

bool Cursor::bof() const {
    return state_->view.bof();
}

RecordNumber Cursor::recordNumber() const {
    // At `eof` the number comes from the row count and not from the view: with 10 records it is
    // 11, even if the filter shows only three of them.
    return eof() ? recordCount() + 1 : state_->view.row();
}

void Cursor::goTop() {
    state_->view.goTop();
}

void Cursor::goBottom() {
    state_->view.goBottom();
}

void Cursor::goTo(RecordNumber record) {
    state_->view.goTo(record);
}

void Cursor::skip(int count) {
    state_->view.skip(count);
}

bool Cursor::seek(const Value& key) {
    return state_->view.seek(key);
}

void Cursor::setKeyRange(const Value& key) {
    state_->view.setKeyRange(key);
}

void Cursor::clearKeyRange() {
    state_->view.clearKeyRange();
}

bool Cursor::visible() const {
    return state_->view.visible();
}

double Cursor::fraction() const {
    return state_->view.fraction();
}

void Cursor::goToFraction(double fraction) {
    state_->view.goToFraction(fraction);
}

// The current record.

Value Cursor::get(std::string_view field) const {
    return state_->current().value(state_->layout().column(field));
}

std::string Cursor::text(std::string_view field) const {
    const Column& column = state_->layout().column(field);
    // Only a character field goes straight from the record's bytes to text; the other types are
    // converted by way of their `Value`.
    if (column.field.type == FieldType::Character)
        return fromCodePage(column.in(state_->current().bytes));
    return state_->current().value(column).text();
}

double Cursor::number(std::string_view field) const {
    const Column& column = state_->layout().column(field);
    if (column.valueType() == Value::Type::Number)
        return state_->current().number(column);
    return state_->current().value(column).number();
}

Row Cursor::row() const {
    Row row;
    // Leaves out hidden columns and those whose type has no value, so a row can be shorter than
    // the layout.
    for (const Column& column : state_->layout().columns())
        if (!column.hidden && column.valueType())
            row.emplace_back(column.field.name, state_->current().value(column));
    return row;
}

Value Cursor::evaluate(const std::string& expression) const {
    auto found = state_->expressions.find(expression);
    // The key is the expression exactly as written, so another spelling is compiled anew. An
    // expression that fails to compile throws before anything is stored, and will be compiled
    // again at the next call.
    if (found == state_->expressions.end())
        found = state_->expressions.emplace(expression, compile(expression, state_->layout())).first;
    return tables::evaluate(found->second, state_->current());
}

bool Cursor::matches(const Filter& filter) const {
    auto found = state_->conditions.find(filter.condition());
    // One entry is kept for each condition text, together with the values it was compiled with,
    // because these become constants in the compiled test. If `code = ?` comes first with A and
    // then with B, the second call compiles again and replaces the entry.
    if (found == state_->conditions.end() || found->second.first != filter.values())
        found = state_->conditions
                    .insert_or_assign(filter.condition(),
                                      std::pair(filter.values(), Condition(filter, state_->layout())))
                    .first;
    return found->second.second.passes(state_->current());
}

bool Cursor::deleted() const {
    return state_->current().deleted();
}

// Changing.

void Cursor::set(std::string_view field, const Value& value) {
    state_->editor.set({{std::string(field), value}});
}

void Cursor::set(const Row& values) {
    state_->editor.set(values);
}

void Cursor::append(const Row& values) {
    state_->editor.append(values);
}

void Cursor::remove() {
    // The record keeps its place and its number; only its mark changes, which is why `recall` can
    // undo this with the same call.
    state_->editor.setDeleted(true);
}

void Cursor::recall() {
    state_->editor.setDeleted(false);
}

// Buffering.

void Cursor::setBuffered(bool buffered) {
    state_->editor.setBuffered(buffered);
}

bool Cursor::buffered() const {
    return state_->editor.buffered();
}

bool Cursor::hasPendingChanges() const {
    return !state_->rows.changes().empty();
}

bool Cursor::isNewRecord() const {
    return state_->rows.hides(state_->view.row());
}

Update Cursor::checkUpdate(Conflict conflict) {
    return state_->editor.checkUpdate(conflict);
}

Update Cursor::update(Conflict conflict) {
    return state_->editor.update(conflict);
}

void Cursor::revert() {
    state_->editor.revert();
}

void Cursor::revertRecord() {
    state_->editor.revertRecord();
}

// Locks.

bool Cursor::lock() {
    return state_->editor.lock();
}

void Cursor::unlock() {
    state_->editor.unlock();
}

} // namespace tables
