/*
 * Checks what the pickers for daily work write into their caller, and how a few of their lists
 * behave on screen. Most tests feed cases to check, which places a cursor on a row of the sample
 * table and calls pick directly, with no window involved. The target decides the rest: with an
 * alias, a record is made up for the caller, and without one, variables are used. The last tests
 * open real lists to look at their order, filter, scroll bar and missing table.
 */
#include "pickers/work/work_test.hpp"
#include "platform/forms/form.hpp"

#include <QScrollBar>

using tables::Row;
using tables::Value;
using testing::ElementsAre;

namespace {

// Keeps the type of the expected value, because the made-up record takes its field types from
// these blanks.
Value blankLike(const Value& value) {
    switch (value.type()) {
    case Value::Type::Number:
        return 0;
    case Value::Type::Date:
        return tables::Date();
    default:
        return "";
    }
}

// One pick from a given row. Before and after use bare field names; check puts the alias of the
// target in front of them.
struct PickCase {
    std::string picker;
    tables::RecordNumber chosen; ///< of the sample table
    std::string target;
    Row before; ///< what is not blank
    Row after;  ///< for a field, the whole record: a write to any other field fails
};

class PicksTest : public support::WorkTest {
protected:
    void check(const std::vector<PickCase>& cases) {
        for (const PickCase& one : cases) {
            SCOPED_TRACE(one.picker + " for " + one.target);
            const shell::Picker& picker = catalog.pickers().at(one.picker);
            // A copy of the cursor is moved, so the position that one case needs does not carry
            // over to the next.
            tables::Cursor chosen = table(picker.table);
            chosen.goTo(one.chosen);

            tables::Workspace caller(application.settings());
            const std::string alias = tables::aliasOf(one.target);
            const std::string prefix = alias.empty() ? "" : alias + ".";
            // The record consists of exactly the fields that are expected afterwards. A field that
            // must stay untouched therefore has to be listed too, with its old value.
            if (!alias.empty())
                caller.add(alias, blankRecord(one.after));
            // This must follow the creation of the record, since the fields have to exist before
            // they can be filled. For a target without an alias the prefix is empty and the values
            // become plain variables.
            for (const auto& [name, value] : one.before)
                caller.set(prefix + name, value);

            shell::pick(picker, caller, chosen, one.target);
            // For variables just the listed names are compared, so a further variable that the
            // picker sets goes unnoticed here.
            for (const auto& [name, value] : one.after)
                EXPECT_EQ(caller.get(prefix + name), value) << name;
        }
    }

private:
    // The record is made under a new name for each case, so cases that expect different fields do
    // not share one table.
    tables::Cursor blankRecord(const Row& fields) {
        Row blank;
        for (const auto& [name, value] : fields)
            blank.emplace_back(name, blankLike(value));
        // record returns a reference to a cursor, which is moved out here so that the caller's
        // workspace can hold it under the alias of the target.
        return std::move(record("caller" + std::to_string(++callers_), blank));
    }

    // Goes into the name of the next record, starting at caller1.
    int callers_ = 0;
};

// Joins rows without looking for duplicates: a name given in both would be in the result twice.
Row operator+(Row first, const Row& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The four structure fields, blank. Adding them to an expected result states that the pick has
// cleared them or left them empty.
Row noStructures() {
    return {{"bridge", ""}, {"culv_no", ""}, {"sign_no", ""}, {"guard_no", ""}};
}

TEST_F(PicksTest, AWorkOrderOrCallBringsItsPlaceButKeepsAWorkCodeThatItLacks) {
    // A work code that was there before the pick. The first order has its own and replaces it by
    // GR and 310; the other order and the call have none, so SN and 110 stay.
    const Row kept{{"opno", "SN"}, {"workcode", 110}};
    const Row unplaced = noStructures() + Row{{"distrct", ""}, {"sec", 0}, {"length", 0}};
    // Unlike the work code, the place is taken over even where it is blank: the old bridge, the
    // township and, for a call, the project are emptied, so nothing of the previous place remains.
    check({
        {"getwork", 1, "rdhist.project", {}, {{"project", "24-0101"}}},
        {"getwork", 1, "rm3head.project", kept + Row{{"bridge", "OLD"}},
         unplaced + Row{{"project", "24-0101"},
                        {"estnum", 503},
                        {"rtno", "CR-0001"},
                        {"rdname", "Apple Creek Road"},
                        {"roadsec", "CR-0001-010"},
                        {"log_point", 0.25},
                        {"elog", 0.5},
                        {"bloc", "State Route 82"},
                        {"eloc", "Quarry Road"},
                        {"opno", "GR"},
                        {"workcode", 310},
                        {"twp", "ALD"}}},
        {"getwork2", 3, "rm3det.estnum", kept + Row{{"twp", "OLD"}, {"blog", 9}},
         unplaced + kept +
             Row{{"project", "25-0008"},
                 {"estnum", 502},
                 {"route", "CR-0004"},
                 {"rdname", "Blackbird Pike"},
                 {"loccode", "CR-0004-010"},
                 {"blog", 0},
                 {"elog", 3.8},
                 {"bloc", "Tannery Road"},
                 {"eloc", "Deer Lick Road"},
                 {"twp", ""}}},
        {"getzlgm2", 2, "rm3det.logno", kept + Row{{"project", "OLD"}},
         noStructures() + kept +
             Row{{"logno", 1042},
                 {"project", ""},
                 {"route", "TR-0002"},
                 {"rdname", "Barlow Road"},
                 {"loccode", ""},
                 {"bloc", "Sawmill Pike"},
                 {"eloc", ""},
                 {"blog", 0},
                 {"twp", ""}}},
    });
}

TEST_F(PicksTest, AProjectCodeFillsOnlyWhatIsBlank) {
    // The fields that come out the same for both kinds of line. The culvert is left out because it
    // depends on the case: MINE is kept where it was filled in, and C-0114 is written where it was
    // blank.
    const Row rest{{"special", "FLOOD24"}, {"bridge", ""}, {"sign_no", ""}, {"guard_no", ""}};
    check({
        {"getrm3cd",
         1,
         "rm3det.special",
         {{"culv_no", "MINE"}},
         rest + Row{{"culv_no", "MINE"}, {"loccode", "TR-0002-020"}, {"twp", "BRI"}}},
        {"getrm3c2", 1, "rm3time.special", {}, rest + Row{{"culv_no", "C-0114"}}},
        {"getrm3cd", 1, "rdmast.class", {}, {{"class", "FLOOD24"}}},
    });
}

TEST_F(PicksTest, TheTargetDecidesWhereEachHalfOfAWorkCodeGoes) {
    // A digit at the end of the target can lead to the partner field: eopno5 also fills eopcode5
    // and leaves eworkcode at 1. It does not do so for bworkcode6, whose partner is plain bopno. A
    // target that fits no rule, such as xopno or other.opno, is left as it was.
    check({
        {"getopcod",
         3,
         "eopno5",
         {{"eworkcode", 1}},
         {{"eopno5", "GR"}, {"eopcode5", 310}, {"eworkcode", 1}}},
        {"getopno", 3, "bworkcode6", {}, {{"bworkcode6", 310}, {"bopno", "GR"}}},
        {"getopno",
         3,
         "dfltother",
         {{"dfltother", "KEPT"}},
         {{"dfltother", "KEPT"}, {"dfltopno", "GR"}, {"dfltworkcode", 310}}},
        {"getopno", 3, "xopno", {{"xopno", "KEPT"}}, {{"xopno", "KEPT"}}},
        {"getopdsc", 3, "rm3det.workcode", {}, {{"opno", "GR"}, {"workcode", 310}}},
        {"getopno", 3, "cr86.opcode4", {}, {{"opno4", "GR"}, {"opcode4", 310}}},
        {"getopno", 3, "zlog.opdesc", {}, {{"opno", "GR"}, {"opcode", 310}, {"opdesc", "GUARDRAIL REPAIR"}}},
        {"getopno", 3, "other.opno", {}, {{"opno", ""}}},
    });
}

TEST_F(PicksTest, AnEmployeesRatesAreJudgedByThePayTypeBeforeThePick) {
    const Row booked{
        {"emp1", "JAB"}, {"paytype", "REG"}, {"regact", "210-100-5101"}, {"otact", "210-100-5102"}};
    // The employee's own rates, as opposed to the snow rates below, which stand for values already
    // on the line.
    const Row rates{{"emp1rate", 31.5}, {"emp1otr", 47.25}};
    const Row snowRates{{"emp1rate", 35}, {"emp1otr", 50}};
    const Row snow = snowRates + Row{{"paytype", "SNOW"}, {"regact", "A"}, {"otact", "B"}};
    // With SNOW on the line, getemp2n changes the pay type to REG but keeps 35 and 50, because the
    // decision uses the pay type from before the pick. With REG there, the same old rates are
    // replaced by 31.5 and 47.25. The third employee brings nothing but the initials.
    check({
        {"getemp", 1, "rm3det.emp1", {}, booked + rates},
        {"getemp", 1, "rm3det.emp1", snowRates + Row{{"paytype", "REG"}}, booked + rates},
        {"getemp2n", 1, "rm3det.emp1", snow, booked + snowRates},
        {"getemp2o", 1, "rm3time.emp1", snow, booked + rates},
        {"getemp", 3, "rm3det.emp1", snow, snow + Row{{"emp1", "RTS"}}},
        {"getemp", 1, "ttran.item", {}, {{"item", "LABOR"}, {"ucost", 31.5}, {"idesc", "INSPECTOR"}}},
        {"getemp", 1, "rm3crew.foreman", {}, {{"foreman", "BELLWOOD, JUNE A"}}},
        {"getemp", 1, "cemp", {}, {{"cemp", "JAB"}, {"nempreg", 31.5}, {"nempot", 47.25}}},
    });
}

TEST_F(PicksTest, APayTypeOrVehicleBringsItsRates) {
    // Accounts and rates already on the line, chosen to differ from those of the sample pay types.
    const Row line{{"regact", "A"}, {"otact", "B"}, {"emp1rate", 20}, {"emp1otr", 30}};
    const Row accounts{{"regact", "210-100-5101"}, {"otact", "210-100-5102"}};
    // On a detail line REG replaces the accounts and keeps the rates of 20 and 30, while SNOW does
    // the reverse and sets 35 and 0. In moptab the same SNOW blanks the accounts. A vehicle chosen
    // for ceqp overwrites newcost, but for ceq1 it leaves the 1 that was there.
    check({
        {"getpaytp", 1, "rm3det.paytype", line,
         accounts + Row{{"paytype", "REG"}, {"emp1rate", 20}, {"emp1otr", 30}}},
        {"getpaytp",
         2,
         "rm3det.paytype",
         line,
         {{"paytype", "SNOW"}, {"regact", "A"}, {"otact", "B"}, {"emp1rate", 35}, {"emp1otr", 0}}},
        {"getpaytp", 2, "moptab.paytype", accounts, {{"paytype", "SNOW"}, {"regact", ""}, {"otact", ""}}},
        {"getpaytp", 2, "tcpaytabx.code", {{"descript", "MINE"}}, {{"code", "SNOW"}, {"descript", "MINE"}}},
        {"getpaytp",
         1,
         "paytype1b",
         {},
         {{"paytype1b", "REG"}, {"costcat1", "L"}, {"otact1", "210-100-5102"}}},
        {"getveh", 1, "rm3time.spreader", {}, {{"spreader", "T-14"}, {"scost", 62.5}, {"scpm", 1.85}}},
        {"getveh", 1, "ditchwrk.eq1", {}, {{"eq1", "T-14"}}},
        {"getveh", 1, "ceqp", {}, {{"ceqp", "T-14"}, {"newcost", 62.5}, {"newcpm", 1.85}}},
        {"getveh", 1, "ceq1", {{"newcost", 1}}, {{"ceq1", "T-14"}, {"newcost", 1}}},
    });
}

TEST_F(PicksTest, AVendorBringsItsAccountAndCustomCodesOnlyWhereTheyAreWanted) {
    const Row stone{{"vendor", "CORVANE STONE"}, {"vendorno", 1002}, {"vend14c", "CORVANE"}};
    const Row item{{"supnum", 1002}, {"supname", "CORVANE STONE"}, {"phone", "555-555-0163"}};
    // Codes of the caller's own, which show who wins: the second vendor leaves them alone, and the
    // first replaces custom and custom2 by 10 and 11 but not code.
    const Row ownCodes{{"code", "MINE"}, {"custom", 1}, {"custom2", 2}};
    const Row state{{"ad2", ""}, {"state", "OH"}};
    // The target settles which names the vendor's data go to: supnum and supname for an item,
    // vendorno and vendor for an invoice, dsupnum and dsupname for variables with a d. Choosing
    // for cnumber leaves that variable at 7 and fills cnum and ccode instead.
    check({
        {"getvend", 2, "rawpop.supnum", {}, item},
        {"getname", 2, "raw.supname", {}, item + Row{{"code", "210-300-5420"}}},
        {"getnamep", 2, "buinv.vendorno", {}, stone},
        {"getname", 2, "bu2.vendor", ownCodes,
         stone + ownCodes + state + Row{{"ad1", "7 Quarry Road"}, {"city", "Briarton"}, {"zip", "44791"}}},
        {"getname", 1, "bu2.vendor", ownCodes,
         state + Row{{"vendor", "TALLIS HIGHWAY STEEL"},
                     {"vendorno", 1001},
                     {"vend14c", "TALLIS"},
                     {"code", "MINE"},
                     {"custom", 10},
                     {"custom2", 11},
                     {"ad1", "40 Foundry Street"},
                     {"city", "Alderwick"},
                     {"zip", "44790"}}},
        {"getname", 2, "cnumber", {{"cnumber", 7}}, {{"cnumber", 7}, {"cnum", 1002}, {"ccode", "CORVANE"}}},
        {"getvend",
         2,
         "dsupnum",
         {},
         {{"dsupnum", 1002}, {"dsupname", "CORVANE STONE"}, {"dphone", "555-555-0163"}}},
        {"getname", 2, "bsupnum", {}, {{"bsupnum", 1002}}},
        {"getbucd2", 1, "moptab.custom2", {{"custom", 99}}, {{"custom", 10}, {"custom2", 11}}},
    });
}

TEST_F(PicksTest, AConstituentPickedByTelephoneLeavesTheSecondNumberAlone) {
    // What both pickers write alike, with fax and ad2 blank for this constituent. The second
    // telephone number is kept out because the two treat it differently.
    const Row block{{"vendorno", 2},           {"cname", "TWIN SILO FARM"},
                    {"lname", "BRANDT"},       {"fname", "LEO"},
                    {"phone", "555-555-0117"}, {"fax", ""},
                    {"ad1", "88 Barlow Road"}, {"ad2", ""},
                    {"city", "Briarton"},      {"state", "OH"},
                    {"zip", "44791"}};
    // The same row is picked both times: found by telephone, it leaves MINE in phone2, and found
    // by name it overwrites that with the second number.
    check({
        {"getzphon", 2, "zlog.phone", {{"phone2", "MINE"}}, block + Row{{"phone2", "MINE"}}},
        {"getzlnam", 2, "zlog.lname", {{"phone2", "MINE"}}, block + Row{{"phone2", "555-555-0155"}}},
        {"getzvend", 2, "bsupnum", {}, {{"bsupnum", 2}}},
    });
}

TEST_F(PicksTest, TwinsListTheActiveEmployeesInThreeOrdersForOneTarget) {
    // The target must exist as a field before the list is opened, because the choice is written
    // there at the end.
    record("rdmast", {{"inspector", ""}});
    popUp("getemp", "rdmast.inspector");
    clerk.expectWindow("Select Employee");
    EXPECT_THAT(listed(), ElementsAre("DWP", "JAB", "MLK", "RTS"));
    clerk.press("Alt+N");
    clerk.expectWindow("Select Employee");
    EXPECT_EQ(listed().front(), "BELLWOOD, JUNE A");
    clerk.click("Emp #");
    clerk.expectWindow("Select Employee");
    EXPECT_THAT(listed(), ElementsAre("101", "104", "117", "122"));
    // Enter takes the first row of the third list. The target given to the first list has been
    // passed along, and it receives the initials RTS, not the number 101 on display.
    clerk.press("Enter");
    EXPECT_EQ(workspace.text("rdmast.inspector"), "RTS");
}

TEST_F(PicksTest, WorkCodesAreHiddenOnlyFromTheApplicationThatTheyExclude) {
    // The case without an application has to come first, since CURAPP stays set in the workspace
    // from then on. With none set the four codes are listed; M hides SH, F hides SN and L hides
    // DI.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"", {"SN", "DI", "GR", "SH"}},
        {"M", {"SN", "DI", "GR"}},
        {"F", {"DI", "GR", "SH"}},
        {"L", {"SN", "GR", "SH"}},
    };
    for (const auto& [program, codes] : cases) {
        if (!program.empty())
            workspace.set("CURAPP", program);
        popUp("getopno", "bopno");
        // The list is checked for its title first, so that the rows read next are known to come
        // from it and not from a window still open.
        clerk.expectWindow("Select Work Code");
        EXPECT_EQ(listed(), codes) << program;
        clerk.press("Esc");
    }
}

TEST_F(PicksTest, AListHasAScrollBarOnlyWhenItsRowsExceedIt) {
    for (const bool longList : {false, true}) {
        // The loop runs in the second pass alone, where forty more worksheets make the list longer
        // than its window.
        for (int number = 0; longList && number < 40; ++number)
            add("rm3head", {{"recnum", number}});
        popUp("getdwsws", "brecnum");
        clerk.expectWindow("Select Daily Crew Worksheet ");
        // Looks for a visible bar, because a list may own one that is hidden.
        EXPECT_EQ(std::ranges::any_of(clerk.form().findChildren<QScrollBar*>(), &QWidget::isVisible),
                  longList);
        clerk.press("Esc");
    }
}

TEST_F(PicksTest, AMissingTableIsNamed) {
    // The file is deleted before the dispatcher is asked, and the message must contain the name of
    // the table, so that the user learns which one is missing.
    std::filesystem::remove(tables::resolvePath("DATA\\rm3crew.dbf"));
    popUp("tbvmpop", "bcrew");
    clerk.expectBox("rm3crew");
}

} // namespace
