/*
 * Turns a fixed list of tables, with a description and a set of flags for each, into rows of named
 * fields. `entries` holds the list and `tableList` converts it in the same order, which is
 * alphabetical by table name.
 */
#include "office/table_list.hpp"

#include "platform/tables/text.hpp"

namespace office {
namespace {

struct Entry {
    std::string table;
    std::string description;
    std::vector<std::string> flags; ///< the fields that hold "Y"
};

// A table appears in the result only if it has an entry here. Each flag must be spelled like the
// field it sets, because the text becomes the field name as it stands. The list includes
// `filestat` itself.
std::vector<Entry> entries() {
    return {
        {"bucds", "Budget Account Codes", {"budget"}},
        {"buexp", "Expenditure Master File", {"budget", "maint"}},
        {"culvert", "Culvert/Bridge Master File", {"culvert"}},
        {"culvnum", "Culvert Number Counter", {"skipit", "culvert"}},
        {"dfilter", "Filter Definition File", {"skipit", "guard", "sign", "culvert"}},
        {"dwsfmast", "Employee Master File", {"maint", "guard", "fleet"}},
        {"filestat", "List of Tables", {"skipit", "guard"}},
        {"gardnum", "Guardrail Number Counter", {"skipit", "guard"}},
        {"gpsbaud", "GPS Receiver Speeds", {"skipit", "guard", "sign", "culvert"}},
        {"gpsdeflt", "GPS Receiver Settings", {"guard", "sign", "culvert"}},
        {"gpsport", "GPS Receiver Ports", {"skipit", "guard", "sign", "culvert"}},
        {"guard", "Guardrail Master File", {"guard"}},
        {"mail", "Mail Routes File", {"maint", "calls"}},
        {"name", "Vendor File", {"inventory", "budget"}},
        {"project", "Project/Work Order File", {"maint", "guard"}},
        {"raw", "Inventory Master File", {"inventory", "guard", "sign"}},
        {"rdclass", "Road Class Table File", {"guard", "maint"}},
        {"rdhist", "Road History File", {"guard", "maint"}},
        {"rdmast", "Road Master File", {"guard", "sign", "culvert", "maint", "calls"}},
        {"rdrec", "Road Record Counter", {"skipit", "guard", "maint"}},
        {"rdtype", "Road Surface Type Table File", {"guard", "maint"}},
        {"rinvloc", "Inventory Locations File", {"inventory", "guard"}},
        {"rm3code", "Project Codes", {"maint"}},
        {"sign", "Sign Master File", {"sign"}},
        {"signnum", "Sign Number Counter", {"skipit", "sign"}},
        {"sleg", "Sign Legend File", {"sign"}},
        {"tbvdparm", "Guardrail Import Parameters", {"skipit", "guard"}},
        {"town", "Township Master File", {"guard", "sign", "culvert", "maint", "calls"}},
        {"vehicle", "Vehicle Master File", {"fleet", "maint"}},
        {"vemtab", "Vehicle Maintenance Code File", {"fleet", "inventory"}},
        {"xlsfile", "Table Exported Last", {"skipit", "guard"}},
        {"zlog", "Response Log", {"calls"}},
    };
}

} // namespace

std::vector<tables::Row> tableList() {
    std::vector<tables::Row> rows;
    // The temporary vector from `entries()` lives until the loop ends, so the reference to each
    // entry stays valid.
    for (const Entry& entry : entries()) {
        // `culvnum`, for example, ends up with four pairs: `tablename` as CULVNUM, `desc` as its
        // description, then `skipit` and `culvert` as Y.
        tables::Row row{{"tablename", tables::upper(entry.table)}, {"desc", entry.description}};
        // A flag that the entry lacks is left out of the row altogether; no N is written for it.
        for (const std::string& flag : entry.flags)
            row.emplace_back(flag, "Y");
        // The row is finished and not used again, so it can be moved.
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace office
