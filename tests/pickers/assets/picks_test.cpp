/*
 * Checks what the asset pickers list and what they write back once a row is chosen. The first
 * tests open a picker, read the visible column and close it or press its buttons. The later ones
 * choose a row for a named target and look at the variable or record that the target belongs to.
 * CopyTest does this from a table of cases: it builds a caller's record out of the case, lets the
 * picker write into it, and compares the fields that the case lists.
 */
#include "asset_test.hpp"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

using PickTest = AssetTest;

TEST_F(PickTest, EachListShowsItsOwnKindOfRows) {
    // Neither of these two rows may turn up in the lists below: the typestr of this culvert is not
    // in capitals, and the sign has no sign_id.
    add("culvert", {{"culv_no", "041"}, {"typestr", "Culvert"}});
    add("sign", {{"sign_no", "NO ID"}});
    record("sign", {{"sign_id", id(1)}});
    const struct {
        const char* picker;
        int column;
        std::vector<std::string> rows;
    } cases[]{
        {"getculv", 0, {"038", "039"}},
        {"getculrt", 2, {"039", "038"}},
        {"getculrd", 1, {"040", "038", "039"}},
        {"getbrgrt", 1, {"B-02", "B-01"}},
        {"getmat2", 1, {"STONE57", "DIESEL", "COLDMIX"}},
        {"getmtab", 0, {"CINDERS", "COLDMIX", "DIESEL", "DUMP1", "POUNDER", "ROLLER", "STONE57"}},
        {"getsignno", 0, {"00038", "00039", "00040"}},
        {"getmaint", 1, {"Vandalism", "Struck by plow"}},
    };
    // Esc closes the list at the end of a pass, so the next picker opens on its own and not above
    // the previous one.
    for (const auto& [picker, column, rows] : cases) {
        openPicker(picker, "any");
        EXPECT_THAT(listed(column), ElementsAreArray(rows)) << picker;
        clerk.press("Esc");
    }
}

TEST_F(PickTest, MaterialsAreListedByLocationAndATwinForgetsTheChoice) {
    openPicker("getmatgp", "materialb6");
    EXPECT_EQ(listed().size(), 8u);
    clerk.click("Show MY Location");
    // With no cfinvloc set there is no location to match, so the list comes out empty instead of
    // falling back to the eight rows.
    EXPECT_THAT(listed(), ElementsAre());
    clerk.press("Esc");

    // The value carries trailing blanks, as a fixed-width field would, and must still find the
    // material of that location.
    workspace.set("cfinvloc", "NORTH     ");
    openPicker("getmatgp", "materialb6");
    EXPECT_THAT(listed(), ElementsAre("POST-WOOD"));
    clerk.click("Show ALL Locations");
    EXPECT_EQ(listed().size(), 8u);
    // The Type button replaces the list by a twin. The twin starts out limited to the own location
    // again, so one row shows although the first list had just been widened to eight.
    clerk.click("Type");
    clerk.expectWindow("Select Materials");
    EXPECT_THAT(listed(), ElementsAre("POST"));
}

TEST_F(PickTest, TheRouteButtonOfTheSignsByRouteAlsoSortsByLogPoint) {
    openPicker("getsignrt", "any");
    EXPECT_THAT(listed(1), ElementsAre("00040", "00038", "00039"));
    clerk.click("Route");
    // The route order alone leaves 00038 before 00039; the button also orders the signs within a
    // route by log point, which swaps those two.
    EXPECT_THAT(listed(1), ElementsAre("00040", "00039", "00038"));
}

// The same sign is picked for each variable, so a difference in the result comes from the name
// alone. Similar names can differ: bsignno receives the id, d1signno the sign number 00038.
TEST_F(PickTest, TheNameOfAVariableDecidesWhichOfASignsIdentifiersItGets) {
    const std::pair<const char*, std::string> cases[]{
        {"legb", "R1-1"},     {"bsignnum", id(1)}, {"bsignno", id(1)},
        {"esignid", id(1)},   {"signb", "00038"},  {"bsign", "00038"},
        {"bstruct", "00038"}, {"other", id(1)},    {"d1signno", "00038"},
    };
    for (const auto& [variable, value] : cases) {
        choose("getsignid", variable, "STOP");
        EXPECT_EQ(workspace.text(variable), value) << variable;
    }
    // A field of a record is served too: although the list shows sign numbers, signmat.sign_id
    // receives the id.
    const tables::Cursor& signmat = record("signmat", {{"sign_id", ""}});
    choose("getsignno", "signmat.sign_id", "STOP");
    EXPECT_EQ(signmat.get("sign_id"), id(1));
}

TEST_F(PickTest, OnlyACallerThatHasNewcostGetsTheCostOfAMaterial) {
    choose("getmat", "cmat1", "STONE57");
    // This has to be checked before the declaration below, because it shows that the picker does
    // not create newcost itself.
    EXPECT_FALSE(workspace.has("newcost"));
    workspace.declare("newcost", 0);
    choose("getmat", "bmat", "STONE57");
    // Having the variable is not enough: for the target bmat the cost stays 0, and for cmat1 it
    // becomes 24.5.
    EXPECT_EQ(workspace.number("newcost"), 0);
    choose("getmat", "cmat1", "STONE57");
    EXPECT_EQ(workspace.number("newcost"), 24.5);
}

// One choice of a row and its effect on the caller's record. The alias in the target names the
// record to build, and the row is the text by which the choice is found in the list.
struct CopyCase {
    std::string name;
    std::string picker;
    std::string target;
    std::string row;
    tables::Row before; ///< fields that are only in `after` start blank
    tables::Row after;
};

// The expected result for a bridge chosen into a project, where the road name, log point and
// length go by the names roadname, beglog and length.
const tables::Row placeInProject{{"route", "TR-0003"},
                                 {"roadname", "Beech Grove Road"},
                                 {"beglog", 3.06},
                                 {"loccode", "TR-0003-040"},
                                 {"fromloc", "Maple Grove Pike"},
                                 {"toloc", "Quarry Road"},
                                 {"twp", "GRE"},
                                 {"length", 80},
                                 {"width", 28}};
// Filled beforehand with values that no sample row has, so that a field which the picker leaves
// alone can be told from one that it writes.
const tables::Row oldPlace{{"route", "OLD"}, {"rdname", "OLD"}, {"blog", 9},    {"loccode", "OLD"},
                           {"bloc", "OLD"},  {"eloc", "OLD"},   {"twp", "OLD"}, {"length", 9}};
// Mixes filled and blank fields on purpose: by code, a legend fills just the blanks, so BLUE stays
// and leg_color becomes WHITE; by description it overwrites, even with blanks.
const tables::Row ownLooks{{"cost", 12.5},  {"back_color", "BLUE"}, {"leg_color", ""}, {"size", "1X1"},
                           {"desc", "OLD"}, {"mattype", ""},        {"type", ""}};

// Many cases differ from a neighbour in one respect. DIESEL brings its comments into idesc2
// through getmatsp, but through getmatds OLD stays there. A fuel line is multiplied out: 10 at
// 3.415 gives 34.15, and 2 give 6.83. Targets are passed on exactly as spelled, capitals included.
const CopyCase copyCases[]{
    {"ABlankOfTheCulvertErasesNothing",
     "getculv",
     "rm3det.culv_no",
     "BARE",
     oldPlace,
     {{"culv_no", "BARE"}, {"route", "TR-1"}, {"rdname", "OLD"}, {"blog", 9}, {"length", 12.5}}},
    {"ALoggedCallGetsNoLength",
     "getculrt",
     "zlog.culv_no",
     "038",
     {{"route", ""}, {"rdname", ""}, {"loccode", ""}, {"twp", ""}},
     {{"log_point", 1.25}, {"location", "State Route 246"}, {"toloc", "Crooked Run Lane"}, {"length", 0}}},
    {"ABridgeLeavesADetailLinesLength",
     "getbrdg",
     "rm3det.bridge",
     "B-01",
     oldPlace,
     {{"eloc", "Quarry Road"}, {"length", 9}}},
    {"ABridgeGivesAProjectItsSize", "getbrgrd", "project.bridge", "B-01", {}, placeInProject},
    {"ASignHasNoToLocation",
     "getsignno",
     "rm3det.sign_no",
     "STOP",
     oldPlace,
     {{"blog", 2.75}, {"bloc", "Heron Lake Road"}, {"eloc", "OLD"}}},
    {"SignsByNumberGiveACallNoLocation", "getsignno", "zlog.sign_no", "STOP", {}, {{"route", ""}}},
    {"SignsByLegendDo",
     "getsignmu",
     "zlog.sign_no",
     "STOP",
     {{"rdname", ""}, {"log_point", 0}, {"loccode", ""}, {"twp", ""}},
     {{"route", "TR-0003"}, {"location", "Heron Lake Road"}}},
    {"OnlyTheTargetsDigitIsFilled",
     "getmatgp",
     "rm3time.mat3",
     "GR-BOX",
     {},
     {{"mat3", "GR-BOX"}, {"mat3loc", "YARD"}, {"mat3cost", 27.25}, {"mat1cost", 0}}},
    {"APartKeepsItsMaintenanceCode",
     "getmatgp",
     "vjobpart.part1",
     "DIESEL",
     {{"partcode1", "OWN"}},
     {{"loc1", "GARAGE"}, {"cost1", 3.415}, {"desc1", "Diesel fuel"}, {"partcode1", "OWN"}}},
    {"StockedFuelIsPriced",
     "getmatsb",
     "RM3DET.FUELPART",
     "DIESEL",
     {{"fuelqty", 10}},
     {{"fuelunit", 3.415}, {"fuel", 34.15}, {"vemcode", "FUEL"}}},
    {"AnItemBringsItsComments",
     "getmatsp",
     "ttran.item",
     "DIESEL",
     {{"loc", ""}, {"ucost", 0}, {"idesc", ""}},
     {{"idesc2", "Winter blend from November"}}},
    {"ButNotByDescription",
     "getmatds",
     "ttran.item",
     "DIESEL",
     {{"loc", ""}, {"ucost", 0}, {"idesc2", "OLD"}},
     {{"idesc", "Diesel fuel"}, {"idesc2", "OLD"}}},
    {"NorAnEmployeesLocation", "getmatds", "dwsfmast.material", "DIESEL", {}, {{"location", ""}}},
    {"TheDispatchersFuelPartIsPriced",
     "getmat",
     "rm3det.fuelpart",
     "DIESEL",
     {{"fuelqty", 10}},
     {{"fuelunit", 3.415}, {"fuel", 34.15}}},
    {"ATimeRecordsFuelIsPriced",
     "getmat3",
     "RM3time.FUELPART",
     "DIESEL",
     {{"fuelqty", 2}},
     {{"fuelunit", 3.415}, {"fuel", 6.83}}},
    {"OtherCapitalsGetTheCodeAlone",
     "getmat",
     "rm3time.mat1",
     "DIESEL",
     {},
     {{"mat1", "DIESEL"}, {"mat1cost", 0}}},
    {"LegendsByCodeFillWhatIsMissing",
     "getsleg",
     "sign2.legend",
     "R1-1",
     ownLooks,
     {{"cost", 12.5}, {"back_color", "BLUE"}, {"leg_color", "WHITE"}, {"desc", "STOP"}}},
    {"LegendsByDescriptionOverwrite",
     "getslegd",
     "sign.legend",
     "BARE",
     ownLooks,
     {{"cost", 0}, {"back_color", ""}, {"size", ""}, {"desc", "BARE SIGN"}}},
    {"ASecondLegendHasItsOwnDescription",
     "getsleg",
     "sign2.mutcd2",
     "R1-2",
     ownLooks,
     {{"mutcd2", "R1-2"}, {"desc2", "YIELD"}, {"desc", "OLD"}}},
    {"AnUnlistedFieldGetsItsCodeToo", "getsmatt", "sleg2.mattype", "STEEL", {}, {{"mattype", "STEEL"}}},
};

class CopyTest : public AssetTest, public testing::WithParamInterface<CopyCase> {};

TEST_P(CopyTest, FillsTheCallersRecord) {
    add("culvert", {{"culv_no", "BARE"}, {"typestr", "CULVERT"}, {"route_no", "TR-1"}, {"length", 12.5}});
    add("sleg", {{"legend", "BARE"}, {"ldesc", "BARE SIGN"}});
    const CopyCase& one = GetParam();
    // The order of these steps decides which value a field starts with, since emplace does not
    // replace an existing entry: first the values of the case, then the blank target, then blanks
    // for what is merely expected.
    std::map<std::string, tables::Value> fields(one.before.begin(), one.before.end());
    fields.emplace(tables::fieldOf(one.target), "");
    // A field that is expected but not given must still exist in the record, and with the right
    // type, so a number starts at 0 and anything else as empty text.
    for (const auto& [name, value] : one.after)
        fields.emplace(name, value.type() == tables::Value::Type::Number ? tables::Value(0) : "");
    const tables::Cursor& caller = record(tables::aliasOf(one.target), {fields.begin(), fields.end()});

    choose(one.picker, one.target, one.row);
    expectFields(caller, one.after);
}

// Names the tests after their cases, so a case name must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Pickers, CopyTest, testing::ValuesIn(copyCases),
                         [](const auto& info) { return info.param.name; });

} // namespace
