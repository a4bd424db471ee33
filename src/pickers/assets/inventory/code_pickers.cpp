/*
 * Registers four pickers over small code tables. Locations have a description of their own, since
 * their key serves several target names, while the other three share one shape and differ only in
 * the names passed to `codePicker`.
 */
#include "pickers/assets/inventory/code_pickers.hpp"

#include "shell/catalog.hpp"

using namespace shell;

namespace pickers {
namespace {

Picker getinvl() {
    return {
        .name = "getinvl",
        .caption = "Select Inventory Location",
        .table = "rinvloc",
        .order = "loc",
        .columns = {{"loc", 100, "Location"}, {"cname", 400}},
        .key = "loc",
        .variables = {at(3, "invloc"), at(4, "loc"), at(2, "loc"), at(2, "matloc")},
    };
}

/// In these tables `code` names the key field, its tag and the stem of its range variables.
Picker codePicker(std::string name, const std::string& kind, std::string table, const std::string& code) {
    // For `getrawc` the code is "cat": the list is ordered by `cat`, shows that column first,
    // returns it as the key and accepts variables built on "cat". `kind` and `code` are used
    // several times and so are copied; the other two are moved.
    return {
        .name = std::move(name),
        .caption = "Select Inventory " + kind,
        .heading = "Inventory " + kind + " Table File",
        .table = std::move(table),
        .order = code,
        .columns = {{code, 100, kind}, {"desc", 500, "Description"}},
        .key = code,
        .variables = {at(2, code), at(4, code)},
    };
}

} // namespace

void addInventoryCodePickers(Catalog& catalog) {
    catalog.add(getinvl());
    catalog.add(codePicker("getrawc", "Category", "rawcat", "cat"));
    catalog.add(codePicker("getrawt", "Type", "rawtype", "type"));
    catalog.add(codePicker("getraws", "Source", "rawsrce", "srce"));
}

} // namespace pickers
