/*
 * Covers the way from a popup's target field to the data it delivers. The first test asks the
 * dispatcher directly for the picker program or the refusal that belongs to a field name. The
 * second drives the guardrail windows through the operator and switches between their column
 * orders. The third hands a chosen guardrail straight to a picker definition and looks at the
 * project record that receives it.
 */
#include "guardrail_test.hpp"
#include "shell/data/data_folder.hpp"

using testing::ElementsAre;

namespace guardrail {
namespace {

using GuardrailPopupsTest = GuardrailTest;

TEST_F(GuardrailPopupsTest, TheDispatcherKnowsTheTargetsOfAllItsForms) {
    // Both texts are joined so that one comparison covers them: a route that carried a program and
    // a refusal at once would match no expected string.
    const auto outcome = [&](const char* popfield) {
        const shell::Route route = routeFor(catalog.dispatchers().at("tbvdpop"), workspace, popfield);
        return route.program + route.refusal;
    };
    // Each key is either the program to run or the message that refuses. Names are compared with
    // their case: guard.unit leads to gettwp, while GUARD.unit is refused.
    const std::vector<std::pair<std::string, std::vector<const char*>>> cases{
        {"gettwp", {"guard.unit", "unitb6", "d1unite6", "btwp7"}},
        {"getroute", {"guard.route_no", "routee6", "d1routeb6", "broute7"}},
        {"getroad", {"guard.road_name", "roadnameb6", "d1roadnamee6", "erdname7"}},
        {"getguard", {"guardnob6", "d1gardnoe6"}},
        {"KVX Master File not found", {"guard.material", "materialb6", "d1materiale6"}},
        {"getinvl", {"cfinvloc"}},
        {"Popup selection is not available for this field",
         {"", "GUARD.unit", "guard.notes", "gardnum.lastgard", "d1railtb6", "logpointb6", "getfile1"}},
    };
    for (const auto& [expected, targets] : cases)
        for (const char* target : targets)
            EXPECT_EQ(outcome(target), expected) << target;

    // Material targets were refused in the loop above. A file of this name in the data folder is
    // enough to turn the same kind of target into getmatgp, although no records are added.
    support::writeFile("DATA/raw.DBF");
    EXPECT_EQ(outcome("d1materialb6"), "getmatgp");
    // This has to follow the loop, which still expects getinvl for cfinvloc.
    std::filesystem::remove(shell::tableFile(workspace, "rinvloc"));
    EXPECT_EQ(outcome("cfinvloc"), "Inventory Locations File not found");
}

TEST_F(GuardrailPopupsTest, TheTwinsListTheirOwnColumnFirstAndServeTheSameTarget) {
    add("guard", {{"guard_no", "1"}, {"road_name", "Oak"}, {"route_no", "A"}, {"loccode", "A1"}});
    add("guard", {{"guard_no", "2"}, {"road_name", "Elm"}, {"route_no", "B"}, {"log_point", 1.5}});
    popUp("tbvdpop", "guardnob6");
    clerk.expectWindow("Select Guardrail");
    EXPECT_THAT(clerk.rows(), ElementsAre("1|A|Oak|0.0000|A1", "2|B|Elm|1.5000|"));
    // The front row shows the sort order as well as the column order: by route, A comes before B,
    // but by road name, Elm comes before Oak, so guardrail 2 moves to the front.
    for (const auto& [button, first] :
         {std::pair{"Route", "A|1|Oak|0.0000|A1"}, {"Road Name", "Elm|2|B|1.5000|"}}) {
        clerk.click(button);
        clerk.expectWindow("Select Guardrail");
        EXPECT_EQ(clerk.rows().front(), first);
    }
    // The front row is now guardrail 2. Its number goes to the target named when the first window
    // was opened, two windows ago, padded to 20 characters.
    clerk.press("Enter");
    EXPECT_EQ(workspace.get("guardnob6").text(), "2" + std::string(19, ' '));
}

TEST_F(GuardrailPopupsTest, AProjectTakesWhatIsSetAndPrefersTheTransitionLength) {
    tables::Cursor& project = record("project", {{"guard_no", ""},
                                                 {"route", ""},
                                                 {"roadname", ""},
                                                 {"beglog", 9},
                                                 {"loccode", ""},
                                                 {"fromloc", "Kept"},
                                                 {"toloc", ""},
                                                 {"twp", ""},
                                                 {"length", 1}});
    tables::Cursor chosen = table("guard");
    chosen.append({{"guard_no", "7"}, {"road_name", "Elm"}});
    // The marks add up, because every round sets them on the same record. A beginning of 100 alone
    // leaves the length at 1; with an end of 350 it becomes 350 - 100 = 250; the transition then
    // gives 40 - 10 = 30, though the feet are still there.
    for (const auto& [marks, length] : std::vector<std::pair<tables::Row, double>>{
             {{{"begfeet", 100}}, 1},
             {{{"endfeet", 350}}, 250},
             {{{"btrans", 10}, {"etrans", 40}}, 30},
         }) {
        chosen.set(marks);
        pick(catalog.pickers().at("getguard"), workspace, chosen, "project.guard_no");
        EXPECT_EQ(project.number("length"), length);
    }
    // The guardrail has a number and a road name but no location or log point, so those two fields
    // are filled and the project's own values stay.
    EXPECT_EQ(project.get("guard_no"), "7");
    EXPECT_EQ(project.get("roadname"), "Elm");
    EXPECT_EQ(project.get("fromloc"), "Kept");
    EXPECT_EQ(project.number("beglog"), 9);
}

} // namespace
} // namespace guardrail
