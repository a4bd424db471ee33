/*
 * Declares the layouts of the utilities' own tables. Each function builds its declaration on the
 * first call and returns the same object from then on, so callers such as the re-index programs
 * may keep a reference to it.
 */
#include "utilities/tables.hpp"

using namespace tables;

namespace utilities {

// The one-character fields from guard to calls are the flags that selfiles filters on, so their
// names must match its module list.
const TableDeclaration& filestatTable() {
    static const TableDeclaration table{
        .name = "filestat",
        .fields =
            {
                character("tablename", 12),
                character("desc", 50),
                character("skipit", 1),
                character("guard", 1),
                character("sign", 1),
                character("culvert", 1),
                character("inventory", 1),
                character("maint", 1),
                character("fleet", 1),
                character("budget", 1),
                character("calls", 1),
            },
        .tags = {{"tablename", "tablename"}},
    };
    return table;
}

// Holds the path last chosen for export. It has no tags and is not among the tables that tbvdidx
// rebuilds.
const TableDeclaration& xlsfileTable() {
    static const TableDeclaration table{
        .name = "xlsfile",
        .fields =
            {
                character("filename", 254),
            },
    };
    return table;
}

// Re-indexing evaluates both tag keys before it drops the old index, so a file that lacks loc or
// cname is refused with its index in place.
const TableDeclaration& rinvlocTable() {
    static const TableDeclaration table{
        .name = "rinvloc",
        .fields =
            {
                character("loc", 10),
                character("cname", 40),
                character("city", 15),
                character("state", 2),
                character("zip", 10),
            },
        .tags = {{"loc", "loc"}, {"cname", "cname"}},
    };
    return table;
}

// The port number is kept as text, with room for two digits.
const TableDeclaration& gpsportTable() {
    static const TableDeclaration table{
        .name = "gpsport",
        .fields =
            {
                character("portno", 2),
            },
    };
    return table;
}

// Also text: six characters hold a rate such as 115200.
const TableDeclaration& gpsbaudTable() {
    static const TableDeclaration table{
        .name = "gpsbaud",
        .fields =
            {
                character("baudrate", 6),
            },
    };
    return table;
}

} // namespace utilities
