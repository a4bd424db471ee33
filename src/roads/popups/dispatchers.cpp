#include "roads/popups/popups.hpp"
#include "shell/catalog.hpp"

using namespace shell;

namespace roads {
namespace {

/// The fields of a road and of its history rows.
Dispatcher poproad() {
    return {"poproad",
            {
                {"rdmast.twp", "gettwp"},
                {"rdmast.snroute", "getsnrte"},
                {"rdmast.route", "getroute"},
                {"rdmast.roadname", "getroad"},
                {"rdmast.loccode", "getrdsec"},
                {"rdmast.subdiv", "getsubd"},
                {"rdmast.inspector", "getemp"},
                {"rdmast.class", "getclass"},
                {"rdmast.type", "gettype"},
                {"rdhist.inspector", "getemp"},
                {"rdhist.project", "getwork"},
            }};
}

/// The road form's second key: a project code in place of a class.
Dispatcher poproad2() {
    return {"poproad2", {{"rdmast.class", "getrm3cd"}}};
}

/// The range variables of the road reports and the road browse.
Dispatcher poproadr() {
    return {"poproadr",
            {
                {at(1, "srout"), "getsnrte"},
                {at(2, "snro"), "getsnrte"},
                {at(1, "unit"), "gettwp"},
                {at(1, "rout"), "getroute"},
                {at(1, "road"), "getroad"},
                {at(2, "rout"), "getroute"},
                {at(2, "rdnam"), "getroad"},
                {at(2, "twp"), "gettwp"},
                {at(1, "loccod"), "getrdsec"},
                {at(2, "loc"), "getrdsec"},
                {at(1, "type"), "gettype"},
                {at(1, "class"), "getclass"},
            }};
}

/// The township form and the township reports.
Dispatcher poptown() {
    return {"poptown",
            {
                {"town.city", "getcity"},
                {at(1, "unit"), "gettwp"},
                {at(2, "unit"), "gettwp"},
            }};
}

} // namespace

void addDispatchers(Catalog& catalog) {
    for (const auto dispatcher : {poproad, poproad2, poproadr, poptown})
        catalog.add(dispatcher());
}

} // namespace roads
