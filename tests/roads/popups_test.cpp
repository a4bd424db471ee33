/*
 * Checks the pickers of roads, townships and cities: which one a field opens, what its window
 * lists, and which other fields a choice fills in. Most picks skip the window and call shell::pick
 * on a record lent to the workspace under the alias of the target. The rest open the window
 * through the clerk and read the result from a workspace variable. The fixture's one road, one
 * town and one mail row supply the values expected throughout.
 */
#include "platform/forms/form.hpp"
#include "support/office/office_test.hpp"

#include <QHeaderView>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <map>

using tables::character;
using testing::ElementsAre;

namespace {

/// A pick, and what the caller's record then holds: "field=value" for every field but the target. Fields
/// start as "old" or 9, and "field=" means blank.
struct Case {
    std::string picker;
    std::string target;
    std::string expected;
};

class RoadPopupsTest : public support::OfficeTest {
protected:
    // The numbers of the road are single digits, differ from one another and avoid 9, the starting
    // value in the caller's record. A wrong copy or a missing one therefore shows in the result.
    RoadPopupsTest() {
        add("rdmast", {{"route", "R1"},
                       {"roadname", "Elm"},
                       {"loccode", "L1"},
                       {"fromloc", "Mill"},
                       {"toloc", "Ford"},
                       {"twp", "ASH"},
                       {"subdiv", "Oaks"},
                       {"roaddir", "N"},
                       {"beglog", 1},
                       {"endlog", 2},
                       {"distrct", "D"},
                       {"sec", 3},
                       {"length", 4},
                       {"width", 5},
                       {"class", "Local"},
                       {"pavecond", 6},
                       {"factor", 7},
                       {"snroute", "R1"}});
        // The town has both a name, Ash, and a city, Ashby, so a test can tell which of them was
        // copied.
        add("town",
            {{"unit", "ASH"}, {"tname", "Ash"}, {"city", "Ashby"}, {"state", "OH"}, {"zip", "43001"}});
        // The row gives no zip, which is why picks from this table are expected to blank the
        // caller's zip.
        create({"mail",
                {character("city", 15), character("tabval", 10), character("state", 2), character("zip", 10),
                 character("twp", 3)},
                {{"city", "city"}}},
               {{{"city", "Ashby"}, {"tabval", "RR2"}, {"state", "OH"}, {"twp", "ASH"}}});
    }

    /// The caller's table has only the fields named, so a copy too many fails as surely as one too few.
    void check(const Case& pick, const tables::Row& before = {}) {
        SCOPED_TRACE(pick.picker + " for " + pick.target);
        std::map<std::string, tables::Value> fields{{tables::fieldOf(pick.target), "old"}};
        tables::Row expected;
        // Values are split at spaces and so cannot contain one. "sec=3" gives the number 3, while
        // "zip=43001" is longer than one character and stays text.
        for (const QString& pair : QString::fromStdString(pick.expected).split(' ', Qt::SkipEmptyParts)) {
            const std::string name = pair.section('=', 0, 0).toStdString();
            const QString text = pair.section('=', 1);
            const bool number = text.size() == 1 && text.front().isDigit();
            // The field starts with a value of the same type as the one expected, so "log_point=9"
            // or "twp=old" in a case means that the pick must leave the field alone.
            fields[name] = number ? tables::Value(9) : "old";
            expected.emplace_back(name, number ? tables::Value(text.toInt()) : text.toStdString());
        }
        // Comes after the loop above, so that a start value given by the test replaces "old" or 9.
        for (const auto& [name, value] : before)
            fields[name] = value;

        // The record answers to the target's alias for as long as the loan lives, which has to
        // cover the pick and the checks after it. The count gives each record a name of its own
        // within a test.
        const tables::Workspace::Loan loan(
            workspace, tables::aliasOf(pick.target),
            record("caller" + std::to_string(++picks_), {fields.begin(), fields.end()}));
        const shell::Picker& picker = catalog.pickers().at(pick.picker);
        const tables::Cursor chosen = table(picker.table);
        shell::pick(picker, workspace, chosen, pick.target);
        // The target takes the picker's key field, and this is checked even when no companions are
        // expected.
        EXPECT_EQ(workspace.get(pick.target), chosen.get(picker.key));
        for (const auto& [name, value] : expected)
            EXPECT_EQ(workspace.get(tables::aliasOf(pick.target) + "." + name), value) << name;
    }

    // These strings hold what several cases share. Most end in a space so that a case can add more
    // pairs.
    const std::string guard = "road_name=Elm loccode=L1 fromloc=Mill toloc=Ford endlog=2 ";
    const std::string culvert = "route_no=R1 road_name=Elm loccode=L1 fromloc=Mill toloc=Ford subdiv=Oaks ";
    const std::string sign = "route_no=R1 road_name=Elm loccode=L1 fromloc=Mill roaddir=N subdiv=Oaks";
    const std::string zlog = "route=R1 rdname=Elm loccode=L1 twp=ASH ";
    const std::string stretch = "rdname=Elm bloc=Mill eloc=Ford elog=2 distrct=D sec=3 length=4 ";

private:
    int picks_ = 0;
};

// The companions depend on the table, the picker and the target together. In guard, picking the
// road name fills route_no, but picking fromloc leaves it. In workfile, picking rdname fills the
// whole stretch, but picking route fills nothing else. A target in capitals gets no companions.
TEST_F(RoadPopupsTest, APickFillsTheCompanionsOfItsTargetAndNoOtherField) {
    for (const Case& pick : std::vector<Case>{
             {"getroad", "guard.road_name", guard + "route_no=R1 log_point=1 unit=ASH"},
             {"getroute", "guard.route_no", guard + "log_point=1 unit=ASH"},
             {"getrdsec", "guard.loccode", guard + "route_no=R1 log_point=1 unit=ASH"},
             {"getrdblc", "guard.fromloc", guard + "route_no=old log_point=1 unit=ASH"},
             {"getrdelc", "guard.toloc", guard + "route_no=old log_point=1 unit=ASH"},
             {"getrdelc", "culvert.toloc", culvert + "log_point=1 unit=ASH"},
             {"getroad", "signpic.road_name", sign},
             {"getrdblc", "sign2.fromloc", sign},
             {"getroad", "sign.inter_road", "inter_rout=R1"},
             {"getroute", "sign.inter_rout", "inter_road=Elm"},
             {"getroad", "zlog.rdname", zlog + "location=Mill toloc=Ford log_point=1"},
             {"getroute", "rm3head.rtno", stretch + "roadsec=L1 log_point=1 twp=ASH"},
             {"getrdelc", "rm3head.eloc", stretch + "rtno=R1 roadsec=L1 log_point=1 twp=old"},
             {"getroad", "workfile.rdname", stretch + "route=R1 loccode=L1 blog=1 twp=ASH special=Local"},
             {"getroute", "hinv.route", "roadname=Elm twp=ASH subdiv=Oaks factor=7"},
             {"getsubd", "permits.subdiv", "roadname=Elm route=R1 twp=ASH"},
             {"getsubd", "zlog.loccode", "location=Mill-Ford"},
             {"getroute", "workfile.route", ""},
             {"getroute", "rdmast.route", ""},
             {"getroad", "guard.ROAD_NAME", ""},
             {"gettwp", "oh1.unit", "city=Ash"},
             {"gettwp", "mail.twp", "city=Ashby state=OH zip=43001"},
             {"getcity", "hinv.city", "mail=RR2 state=OH zip= twp=ASH"},
             {"getcity", "zname.city", "state=OH zip= unit=ASH"},
             {"getcity", "permits.ccity", "cstate=OH czip="},
         })
        check(pick);
    // The township starts out blank here, and the pick fills it.
    check({"getrdblc", "rm3det.bloc", stretch + "route=R1 loccode=L1 blog=1 twp=ASH"}, {{"twp", ""}});
    // The pair notation knows only text and one-digit numbers, so the date field gets its start
    // value here.
    check({"getrdsec", "project.loccode",
           "roadname=Elm route=R1 fromloc=Mill toloc=Ford length=4 width=5 twp=ASH beglog=1 endlog=2 sec=3 "
           "distrct=D type= class=Local cond= surfmat= priority=6 adt=0 truckpct=0 inspector="},
          {{"indate", tables::Date(2001, 2, 3)}});
}

// With township, start log and class empty in the road, guard takes over the blanks and the zero,
// whereas culvert keeps its log_point of 9 and workfile keeps township and special. Even so,
// workfile takes the 0 for blog.
TEST_F(RoadPopupsTest, SomeTablesKeepWhatTheyHaveWhereTheRoadHasNothing) {
    table("rdmast").set({{"twp", ""}, {"beglog", 0}, {"class", ""}});
    for (const Case& pick : std::vector<Case>{
             {"getroute", "guard.route_no", guard + "log_point=0 unit="},
             {"getroad", "culvert.road_name", culvert + "log_point=9 unit="},
             {"getroad", "workfile.rdname", stretch + "route=R1 loccode=L1 blog=0 twp=old special=old"},
             {"getroad", "rm3time.rdname", stretch + "route=R1 loccode=L1 blog=0 twp="},
         })
        check(pick);
}

// For the client named in cfcompany, picking a section leaves location, toloc and log_point
// untouched. Picking the location itself still fills the other two.
TEST_F(RoadPopupsTest, TheClientExceptionSparesTheCallLogsLocationUnlessALocationIsPicked) {
    workspace.set("cfcompany", "Tepra County");
    check({"getrdsec", "zlog.loccode", zlog + "location=old toloc=old log_point=9"});
    check({"getrdblc", "zlog.location", zlog + "toloc=Ford log_point=1"});
}

// The target has no alias and is a plain workspace variable. Three spaces count as blank and give
// way to ASH, while ELM stays.
TEST_F(RoadPopupsTest, ASectionRangeOfTheSiblingProgramFillsOnlyABlankTownship) {
    for (const auto& [before, after] : {std::pair{"   ", "ASH"}, {"ELM", "ELM"}}) {
        workspace.set("brtwp", before);
        shell::pick(catalog.pickers().at("getrdsec"), workspace, table("rdmast"), "bloccodei1");
        EXPECT_EQ(workspace.text("bloccodei1"), "L1");
        EXPECT_EQ(workspace.text("brtwp"), after);
    }
}

// The second road sorts before the first by name, section and end, but after it by route, start
// and subdivision. The codes are added as B, then A. A picker that opened in record order would
// therefore fail on several of these, such as Ash for getroad.
TEST_F(RoadPopupsTest, EveryPickerOpensOnTheFirstRowOfItsOrder) {
    add("rdmast", {{"route", "R2"},
                   {"roadname", "Ash"},
                   {"loccode", "L0"},
                   {"fromloc", "Zoo"},
                   {"toloc", "Dam"},
                   {"subdiv", "Pines"},
                   {"snroute", "R1"}});
    for (const char* code : {"B", "A"}) {
        add("rdclass", {{"class", code}});
        add("rdtype", {{"type", code}});
    }
    for (const auto& [picker, key] : {std::pair{"getroad", "Ash"},
                                      {"getroute", "R1"},
                                      {"getrdsec", "L0"},
                                      {"getrdblc", "Mill"},
                                      {"getrdelc", "Dam"},
                                      {"getsubd", "Oaks"},
                                      {"gettwp", "ASH"},
                                      {"getcity", "Ashby"},
                                      {"getclass", "A"},
                                      {"gettype", "A"}}) {
        popUp(picker, "picked");
        clerk.expectWindow(catalog.pickers().at(picker).caption);
        // Enter is pressed without moving, so it takes the row on which the window opened.
        clerk.press("Enter");
        EXPECT_EQ(workspace.text("picked"), key) << picker;
    }
}

// The heading belongs to the first column but is painted across the second as well, which the
// model cannot show, so the test reads pixels of the grabbed header.
TEST_F(RoadPopupsTest, TheTownshipHeadingStandsOverTheIdentifierAndTheName) {
    popUp("gettwp", "picked");
    clerk.expectWindow("Select Township");
    QHeaderView& header = *clerk.form().findChild<QTableView*>()->horizontalHeader();
    EXPECT_EQ(header.model()->headerData(0, Qt::Horizontal).toString(), "Township");
    const QImage painted = header.grab().toImage();
    // Two pixels from the top lies above the text, so only background or a dividing line is met
    // there.
    const auto top = [&](int x) { return painted.pixelColor(x, 2); };
    // Samples the last pixel of a section: one that starts at 0 and is 80 wide is sampled at 79.
    const auto edgeAfter = [&](int section) {
        return top(header.sectionViewportPosition(section) + header.sectionSize(section) - 1);
    };
    // No line may part the first two sections, so the edge has the colour of the inside. The
    // second section does end in a line.
    EXPECT_EQ(edgeAfter(0), top(header.sectionViewportPosition(0) + 2));
    EXPECT_NE(edgeAfter(1), edgeAfter(0));
    // The heading runs on over the name.
    const auto isText = [&](int x) { return painted.pixelColor(x, painted.height() / 2).lightness() < 128; };
    bool runsOn = false;
    for (int x = header.sectionViewportPosition(1); x < header.sectionViewportPosition(2); ++x)
        runsOn = runsOn || isText(x);
    EXPECT_TRUE(runsOn);
    clerk.press("Esc");
}

// Of the three roads, the second names R1 as its snow route but is itself R2, and the third has
// neither a route nor a snow route. Neither may be listed.
TEST_F(RoadPopupsTest, OnlySectionsThatHeadASnowRouteAreListedAsSuch) {
    add("rdmast", {{"route", "R2"}, {"snroute", "R1"}});
    add("rdmast", {{"roadname", "No route"}});
    table("rdmast").set("loccode", "R1     01");
    popUp("poproadr", "bsnroute7");
    clerk.expectWindow("Select Road Section");
    EXPECT_THAT(clerk.rows(), ElementsAre("R1|Elm|R1     01|Mill|Ford|"));
}

TEST_F(RoadPopupsTest, NarrowColumnsGrowToTheirTextsButNeverPastTheWindow) {
    // The grid belongs to the open window, so the reference is good only until Esc closes it.
    const auto listOfRoads = [this]() -> const QTableView& {
        popUp("poproadr", "brdname7");
        clerk.expectWindow("Select Road Section");
        return *clerk.form().findChild<QTableView*>();
    };
    add("rdmast", {{"loccode", "CR-0001-010-NB2"}});
    const QTableView& codes = listOfRoads();
    // Strictly wider than the text, because a cell also needs some margin around it.
    EXPECT_GT(codes.columnWidth(2), codes.fontMetrics().horizontalAdvance("CR-0001-010-NB2"));
    clerk.press("Esc");

    // Three such columns together ask for more room than the window has, so the right edge of the
    // sixth column must still lie within the viewport.
    const std::string wide(30, 'W');
    add("rdmast", {{"roadname", wide}, {"fromloc", wide}, {"toloc", wide}});
    const QTableView& crowded = listOfRoads();
    EXPECT_LE(crowded.columnViewportPosition(5) + crowded.columnWidth(5), crowded.viewport()->width());
}

// The longer fragment has to win: "esnroute7" contains "route" but goes to the snow route picker,
// while "eroute7" goes to getroute. An empty program means that no picker serves the name.
TEST_F(RoadPopupsTest, RangeVariablesFindTheirPickersByFragmentsOfTheirNames) {
    const auto outcome = [this](const char* dispatcher, const char* target) {
        return shell::routeFor(catalog.dispatchers().at(dispatcher), workspace, target).program;
    };
    for (const auto& [target, picker] : {std::pair{"srouteb2", "getsnrte"},
                                         {"esnroute7", "getsnrte"},
                                         {"unite2", "gettwp"},
                                         {"btwp7", "gettwp"},
                                         {"routeb2", "getroute"},
                                         {"eroute7", "getroute"},
                                         {"roadnameb2", "getroad"},
                                         {"brdname7", "getroad"},
                                         {"loccode2", "getrdsec"},
                                         {"bloc7", "getrdsec"},
                                         {"typeb2", "gettype"},
                                         {"classe2", "getclass"},
                                         {"bunit7", ""},
                                         {"bindate7", ""}})
        EXPECT_EQ(outcome("poproadr", target), picker) << target;
    // The same name can have different outcomes: "bunit7" finds nothing through poproadr but finds
    // gettwp here. A field of the town table itself gets no picker.
    for (const auto& [target, picker] :
         {std::pair{"unitb3", "gettwp"}, {"bunit7", "gettwp"}, {"town.unit", ""}})
        EXPECT_EQ(outcome("poptown", target), picker) << target;
}

} // namespace
