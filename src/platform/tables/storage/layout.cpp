/*
 * Turns the header of a table into columns with offsets, and builds headers for new tables. The
 * constructor feeds each descriptor to `addColumn`, which lengthens the blank record; its length
 * so far is the next column's offset, and at the end it must equal the record length that the
 * header states. `olderForm` writes a header and hands it to that same constructor, so a new table
 * passes the same checks as one read from disk. Lookups by name go through a small hash table
 * built last.
 */
#include "platform/tables/storage/layout.hpp"

#include "platform/tables/files/bytes.hpp"
#include "platform/tables/files/failures.hpp"
#include "platform/tables/text.hpp"

#include <algorithm>

namespace tables {
namespace {

constexpr std::size_t descriptorSize = 32;
constexpr char endOfDescriptors = 0x0D;
constexpr char plainForm = 0x03;
constexpr char memoForm = '\xF5';
constexpr std::string_view knownForms = "\x03\xF5\x30\x31\x32";
constexpr char windowsCodePage = 3;
constexpr std::size_t newerFormRoom = 263;

bool hasProperWidth(const Column& column) {
    const int width = column.field.width;
    // A pointer is either 4 binary bytes or 10 characters; `blankByte` tells them apart by this
    // width.
    if (column.pointsToMemo())
        return width == 4 || width == 10;
    switch (column.field.type) {
    case FieldType::Logical:
        return width == 1;
    case FieldType::Integer:
        return width == 4;
    case FieldType::Date:
    case FieldType::Double:
    case FieldType::Currency:
    case FieldType::DateTime:
        return width == 8;
    default:
        return width > 0 && width <= 255;
    }
}

/// From the length and three of the letters: names are short and seldom alike, and a slot's name is
/// compared whole anyway.
std::size_t hashOf(std::string_view name) {
    // Without this, `size() - 1` below would wrap round and read outside the name.
    if (name.empty())
        return 0;
    const auto letter = [&](std::size_t at) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(name[at]));
    };
    const std::uint64_t mixed =
        (name.size() | letter(0) << 8 | letter(name.size() / 2) << 16 | letter(name.size() - 1) << 24) *
        0x9E3779B97F4A7C15;
    // Multiplying carries differences upwards, so the top 24 bits depend on the length and all
    // three letters, while the lowest would reflect little but the length.
    return static_cast<std::size_t>(mixed >> 40);
}

// Binary fields are blank as zeros, those kept as characters as spaces. A hidden column is zeros
// whatever its type.
char blankByte(const Column& column) {
    const bool binary =
        std::string_view("IBYT").find(static_cast<char>(column.field.type)) != std::string_view::npos;
    return binary || column.hidden || (column.pointsToMemo() && column.width() == 4) ? '\0' : ' ';
}

Field inOlderForm(Field field) {
    if (Column{field}.pointsToMemo())
        field.width = 10;
    switch (field.type) {
    case FieldType::Integer:
        // Eleven places hold every 32-bit integer, down to -2147483648.
        return numeric(field.name, 11, 0);
    case FieldType::Currency:
        return numeric(field.name, 20, 4);
    case FieldType::Double:
        return numeric(field.name, 20, std::max(field.decimals, 8));
    case FieldType::Logical:
        // These widths are fixed by the type, so whatever the declaration gave is replaced.
        return {field.name, field.type, 1};
    case FieldType::Date:
    case FieldType::DateTime:
        return {field.name, field.type, 8};
    default:
        return field;
    }
}

std::string descriptorOf(const Column& column, const Path& file) {
    std::string descriptor = toCodePage(upper(column.field.name));
    // The length is checked after conversion to the code page, where it counts bytes as stored.
    // Ten at most leaves the last of the name's 11 bytes zero, which ends the name when it is read
    // back. The width check also ensures that the width fits its single byte.
    if (descriptor.empty() || descriptor.size() > 10 || !hasProperWidth(column))
        throw Error("The table " + pathText(file) + " cannot have the field \"" + column.field.name +
                    "\" as declared.");
    // Fills the rest with zeros, so bytes not set below are zero.
    descriptor.resize(descriptorSize);
    descriptor[11] = static_cast<char>(column.field.type);
    putLittleEndian(descriptor, 12, 4, column.offset);
    descriptor[16] = static_cast<char>(column.field.width);
    descriptor[17] = static_cast<char>(column.field.decimals);
    return descriptor;
}

} // namespace

std::optional<Value::Type> Column::valueType() const {
    switch (field.type) {
    case FieldType::Character:
    case FieldType::Memo:
        return Value::Type::Text;
    case FieldType::Date:
        return Value::Type::Date;
    case FieldType::DateTime:
        return Value::Type::DateTime;
    case FieldType::Logical:
        return Value::Type::Logical;
    default:
        return field.holdsNumber() ? std::optional(Value::Type::Number) : std::nullopt;
    }
}

bool Column::pointsToMemo() const {
    const auto letter = static_cast<char>(field.type);
    return letter == 'M' || letter == 'G' || letter == 'P' || letter == 'W';
}

Layout::Layout(std::string header, Path file)
    : file_(std::move(file)), header_(std::move(header)), blankRecord_(" ") {
    // The size is tested first: the fixed offsets read later, here and in `announcesIndex`, all
    // lie within these 32 bytes.
    if (header_.size() <= fixedPart || knownForms.find(header_[0]) == std::string_view::npos)
        throw Damaged(file_, "it is not a table");
    std::string_view rest = std::string_view(header_).substr(fixedPart);
    // A descriptor is taken while more than its 32 bytes remain, so at least one byte is left over
    // and `rest.front()` below is valid.
    for (; rest.size() > descriptorSize && rest.front() != endOfDescriptors;
         rest.remove_prefix(descriptorSize))
        addColumn(rest.substr(0, descriptorSize));
    const std::size_t length = littleEndian(header_, 10, 2);
    // The blank record began with one byte for the deletion mark, so fields of 10 and 5 bytes must
    // come with a stated length of 16. Once this holds, each column lies within a record of
    // `recordLength()` bytes.
    if (rest.front() != endOfDescriptors || columns_.empty() || blankRecord_.size() != length)
        throw Damaged(file_, "its fields do not add up to its records");
    // Has to follow the loop, as it sizes its table by the number of columns and stores their
    // positions.
    indexNames();
    // The newer form keeps room for a path after the descriptors.
    const std::size_t least =
        header_.size() - rest.size() + 1 + ((header_[0] & 0xF0) == 0x30 ? newerFormRoom : 0);
    // `least` counts the fixed part, the descriptors and their end mark: 32 + 64 + 1 = 97 bytes
    // for two fields, and 360 in the newer form.
    if (header_.size() < least)
        throw Damaged(file_, "its header is too short for its fields");
    // Some writers add a zero, but nothing else.
    if (header_.find_first_not_of('\0', least) != std::string::npos)
        throw Damaged(file_, "its header runs into its records");
}

// Names are stored in lower case, which `find` relies on.
void Layout::addColumn(std::string_view descriptor) {
    const Column column{.field = {.name = lower(trim(fromCodePage(upToZero(descriptor.substr(0, 11))))),
                                  .type = static_cast<FieldType>(descriptor[11]),
                                  .width = static_cast<int>(byteAt(descriptor, 16)),
                                  .decimals = static_cast<int>(byteAt(descriptor, 17))},
                        .offset = blankRecord_.size(),
                        // Only the newer form has flags there.
                        .hidden = (header_[0] & 0xF0) == 0x30 && (descriptor[18] & 1) != 0};
    if (!hasProperWidth(column))
        throw Damaged(file_, "the field " + column.field.name + " has an impossible width");
    // Must come after `column` has taken its offset from the old length. Hidden columns take up
    // room too, or the fields after them would be misplaced.
    blankRecord_.append(column.width(), blankByte(column));
    if (!column.hidden)
        fields_.push_back(column.field);
    columns_.push_back(column);
}

Layout Layout::olderForm(const std::vector<Field>& fields, const Path& file) {
    std::string header(fixedPart, '\0');
    header[0] = plainForm;
    header[29] = windowsCodePage;
    // The deletion mark comes first, so the first field is at offset 1.
    std::size_t length = 1;
    for (const Field& field : fields) {
        const Column column{inOlderForm(field), length};
        header += descriptorOf(column, file);
        length += column.width();
        if (column.pointsToMemo())
            header[0] = memoForm;
    }
    header += endOfDescriptors;
    // Written once all descriptors and the end mark are in place, since this is the header's whole
    // size. The date and count stay zero here; `dateAndCount` makes those bytes.
    putLittleEndian(header, 8, 2, header.size());
    putLittleEndian(header, 10, 2, length);
    // Runs the parsing constructor, which throws `Damaged` when `fields` is empty.
    return {std::move(header), file};
}

bool Layout::hasMemos() const {
    // Hidden columns count as well.
    return std::ranges::any_of(columns_, &Column::pointsToMemo);
}

void Layout::indexNames() {
    std::size_t slots = 8;
    // At least two slots for each column keep some empty, and an empty slot is what ends the
    // search in `named`. Five columns get 16 slots, as 8 would be fewer than 10.
    while (slots < 2 * columns_.size())
        slots *= 2;
    byName_.assign(slots, 0);
    for (std::size_t index = 0; index < columns_.size(); ++index) {
        const Column& column = columns_[index];
        // `named` can search the half-filled table, because every slot was set to 0 beforehand.
        if (column.hidden || named(column.field.name))
            continue; // the first of two fields of one name is the one found
        std::size_t at = hashOf(column.field.name) & (slots - 1);
        // A taken slot sends the name on to the next one, from the last slot back to the first;
        // `named` follows the same path.
        while (byName_[at] != 0)
            at = (at + 1) & (slots - 1);
        byName_[at] = static_cast<std::uint32_t>(index + 1);
    }
}

const Column* Layout::named(std::string_view name) const {
    const std::size_t mask = byName_.size() - 1;
    // Nothing is ever removed, so the first empty slot proves that the name is absent.
    for (std::size_t at = hashOf(name) & mask; byName_[at] != 0; at = (at + 1) & mask)
        if (const Column& column = columns_[byName_[at] - 1]; column.field.name == name)
            return &column;
    return nullptr;
}

const Column* Layout::find(std::string_view name) const {
    // Tries the name as given first, which spares making a lower-case copy when the caller already
    // writes it so; "NAME" misses here and is found by the second try.
    if (const Column* found = named(name))
        return found;
    return named(lower(name));
}

const Column& Layout::column(std::string_view name) const {
    if (const Column* found = find(name))
        return *found;
    throw MissingField("The table " + pathText(file_) + " has no field " + std::string(name) + ".", file_,
                       std::string(name));
}

std::string dateAndCount(std::uint64_t count) {
    const Date today = Date::today();
    std::string bytes{static_cast<char>(today.year() % 100), static_cast<char>(today.month()),
                      static_cast<char>(today.day())};
    bytes.resize(7);
    // The string starts at byte 1 of the header, so position 3 here is `countAt`, 4, there. For 31
    // December 2024 and 5 records the bytes are 24, 12, 31, 5, 0, 0, 0.
    putLittleEndian(bytes, 3, 4, count);
    return bytes;
}

} // namespace tables
