/*
 * Describes the browse filter of the road file purely as data; nothing is filtered or opened here.
 * `ranges` gives the from and to variables for each field that can be filtered, and `brsroad` adds
 * the sort orders, the popup dispatcher and the settings of the browse window. The road form hands
 * the result to `runRangeBrowse`.
 */
#include "roads/forms/road_browse.hpp"

#include "roads/tables.hpp"

using namespace shell;

namespace roads {
namespace {

/// Some of these texts have always had a second blank after the key.
std::string popupOf(const std::string& values, const std::string& key = "F10") {
    // The blank before "or" is added here, so the key "F10 " gives two blanks in "Press F10  or
    // RIGHT MOUSE CLICK".
    return "Press " + key + " or RIGHT MOUSE CLICK for Popup of Valid " + values;
}

Ranges ranges() {
    const tables::Date lastDay(2099, 12, 31);
    // Each entry ties two variable names to one field of `rdmast`. The entries with a popup
    // announce it in their status text and turn a right click into F10; `distrct`, `roaddir` and
    // the two dates do neither.
    return {
        textRange("Road Name", "brdname7", "erdname7", "roadname", 32)
            .status(popupOf("Road Names"))
            .lookUp()
            .rightClickTypesF10(),
        textRange("Route", "broute7", "eroute7", "route", 7)
            .status(popupOf("Routes"))
            .lookUp()
            .rightClickTypesF10(),
        textRange("Snow Route", "bsnroute7", "esnroute7", "snroute", 7)
            .status(popupOf("Snow Routes"))
            .lookUp()
            .rightClickTypesF10(),
        textRange("Road Section", "bloc7", "eloc7", "loccode", 15)
            .status(popupOf("Road Sections", "F10 "))
            .lookUp()
            .rightClickTypesF10(),
        textRange("Township", "btwp7", "etwp7", "twp", 3)
            .status(popupOf("Townships", "F10 "), popupOf("Townships"))
            .rightClickTypesF10(),
        textRange("District", "bdistrct7", "edistrct7", "distrct", 1),
        textRange("Road Direction", "bdir7", "edir7", "roaddir", 2),
        dateRange("Inspection Date", "bindate7", "eindate7", "indate", lastDay),
        dateRange("Inspection Due Date", "binspdue7", "einspdue7", "inspdue", lastDay),
    };
}

} // namespace

// `conditions` holds the same nine fields as `ranges`, in an order of its own, so a field added to
// or dropped from one list has to be considered in the other. `firstSort` repeats a caption from
// `sorts`, not a field name, and must change along with it. `declaration` is a bare pointer, so
// the table declaration has to outlive the returned description.
RangeBrowse brsroad() {
    return {
        .caption = "Road Master File Browse",
        .headings = {"Include", "FROM", "TO"},
        .ranges = ranges(),
        .always = "length >= 0",
        .conditions = {"roadname", "route", "snroute", "indate", "inspdue", "loccode", "twp", "distrct",
                       "roaddir"},
        .sortVariable = "rpt_srt7",
        .sorts =
            {
                {"Road Name", "roadname"},
                {"Route", "route"},
                {"Road Section", "loccode"},
                {"Snow Route", "snroute"},
                {"Direction/Section/Road Section", "roaddir"},
            },
        .firstSort = "Road Name",
        .dispatcher = "poproadr",
        .popupsFromTextBoxesOnly = true,
        .window = {.layout = "rdmast",
                   .mayEdit = true,
                   .fixedField = "recnum",
                   .declaration = &rdmastTable()},
        .editVariable = "brsrd1",
        .readOnlyLayout = "rdmastne",
    };
}

} // namespace roads
