/*
 * Builds field declarations for four of the types, tells which types hold numbers, and finds a
 * declared field by name. The search lowers only the name asked for, so it relies on the declared
 * names being in lower case already.
 */
#include "platform/tables/declaration.hpp"

#include "platform/tables/text.hpp"

#include <algorithm>

namespace tables {

bool Field::holdsNumber() const {
    return type == FieldType::Numeric || type == FieldType::Float || type == FieldType::Integer ||
           type == FieldType::Double || type == FieldType::Currency;
}

Field character(std::string name, int width, std::string caption, std::string mask) {
    return {std::move(name), FieldType::Character, width, 0, std::move(caption), std::move(mask)};
}

Field numeric(std::string name, int width, int decimals, std::string caption, std::string mask) {
    return {std::move(name), FieldType::Numeric, width, decimals, std::move(caption), std::move(mask)};
}

Field date(std::string name, std::string caption) {
    return {std::move(name), FieldType::Date, 8, 0, std::move(caption)};
}

Field memo(std::string name, std::string caption) {
    return {std::move(name), FieldType::Memo, 10, 0, std::move(caption)};
}

const Field* TableDeclaration::find(std::string_view field) const {
    const auto found = std::ranges::find(fields, lower(field), &Field::name);
    // The pointer leads into `fields`, so it holds only until that vector is changed or destroyed.
    return found == fields.end() ? nullptr : &*found;
}

} // namespace tables
