#include "shell/data/saved_filters.hpp"

#include "platform/tables/text.hpp"

#include <cmath>
#include <optional>

namespace shell {
namespace {

/// On the alias's record, or past the end when it has none.
std::optional<tables::Cursor> find(const std::string& alias) {
    if (!tables::fileExists(dfilterFile))
        return std::nullopt;
    // A handful of records: a pass finds one as fast as the tag, which a structure update leaves missing.
    tables::Cursor saved(tables::resolvePath(dfilterFile));
    saved.setFilter({"table1 = ?", {tables::proper(alias)}});
    saved.goTop();
    return saved;
}

} // namespace

const tables::TableDeclaration& dfilter() {
    static const tables::TableDeclaration table{
        .name = "dfilter",
        .fields = {tables::character("table1", 10), tables::memo("filter1"), tables::character("order1", 10)},
        .tags = {{"table1", "table1"}},
    };
    return table;
}

void saveBrowseFilter(const std::string& alias, const tables::Cursor& browsed) {
    auto saved = find(alias);
    if (!saved)
        return;
    const tables::Row row{{"table1", tables::proper(alias)},
                          {"filter1", browsed.filter().text()},
                          {"order1", tables::upper(browsed.order())}};
    if (saved->eof())
        saved->append(row);
    else
        saved->set(row);
}

void savefilt(const std::string& alias) {
    if (auto saved = find(alias); saved && !saved->eof())
        saved->set("filter1", " ");
}

std::string LZ(double in, int num, int decimal) {
    std::string digits = tables::fixed(std::abs(in), decimal);
    std::erase(digits, '.');
    return tables::padLeft(digits, std::max<std::size_t>(num, digits.size()), '0');
}

} // namespace shell
