/*
 * Lays out the boxes of a road section in groups, for forms that each hand in their own Class box.
 * Every other box starts in `roadBox`, which finds the field in the declaration of `rdmast`.
 * `lookup` adds the F10 hint and the right click to it, and `truckShare` adds a check of the
 * value.
 */
#include "roads/forms/road_boxes.hpp"

#include "roads/tables.hpp"

using namespace forms;

namespace roads {
namespace {

// The default ending gives "Press F10 or RIGHT MOUSE CLICK to select "; a caller such as the one
// for `twp` replaces only what follows CLICK.
Box lookup(const std::string& field, const std::string& invitation = "to select ") {
    return roadBox(field).status("Press F10 or RIGHT MOUSE CLICK " + invitation).rightClickTypesF10();
}

// A share of 100 is accepted, while 100.5 brings the message and is refused. The check keeps a
// reference to `prompts`, which must therefore outlive the box.
Box truckShare(Prompts& prompts) {
    return roadBox("truckpct").accepts([&prompts](const tables::Value& share) {
        if (share.number() > 100)
            prompts.tell("PERCENTAGE SHOULD BE 100 OR LESS");
        return share.number() <= 100;
    });
}

Item road() {
    return group("Road", row(lookup("route"), roadBox("recnum").disabled()), row(lookup("roadname")),
                 row(lookup("loccode"), roadBox("roaddir")), row(lookup("subdiv")),
                 row(lookup("snroute", "for Popup of Existing Snow Routes"), roadBox("stroadno")));
}

Item location() {
    return group("Location:", row(roadBox("fromloc")), row(roadBox("toloc")),
                 row(roadBox("beglog"), roadBox("endlog")),
                 row(lookup("twp", "for Popup of Townships"), line(roadBox("distrct"), roadBox("sec"))),
                 row(roadBox("stateinv"), roadBox("fedaid")));
}

} // namespace

// Needs only the table's declaration and no open cursor, so a box can be made before any record is
// at hand.
Box roadBox(const std::string& field) {
    return FieldBoxes(rdmastTable())(field);
}

Items roadSectionBoxes(Prompts& prompts, const Box& classBox) {
    return {
        beside(road(), location()),
        beside(group("Dimensions", roadBox("length"), roadBox("width"), roadBox("width2"), roadBox("width3")),
               group("Surface", row(roadBox("type")), row(classBox), row(roadBox("surfmat"), roadBox("cond")),
                     row(roadBox("factor"), roadBox("pavecond"))),
               group("Traffic and Value", roadBox("adt"), truckShare(prompts), roadBox("replacev"),
                     roadBox("repairv")),
               group("Inspection", roadBox("indate"), lookup("inspector"), roadBox("inspdue"),
                     roadBox("resurf"))),
        roadBox("notes").lines(3),
    };
}

} // namespace roads
