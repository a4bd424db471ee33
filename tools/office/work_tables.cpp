/*
 * Creates the tables of projects, calls, staff, fleet, vendors and accounts and gives each a few
 * rows through `addSampleTable`, which skips the rows when a table has records. Field lists that
 * several tables share are built once and joined with `+`. Row values go in by position, so the
 * order of the joined lists matters as much as the values. The tables refer to one another through
 * equal literals, such as work order 24-0101 or account 210-100-5101, so a changed value has to be
 * changed wherever it recurs.
 */
#include "office/work_tables.hpp"

#include "office/sample_table.hpp"

using namespace tables;

namespace office {
namespace {

using Fields = std::vector<Field>;

// `first` is taken by value, so the fields are appended to a copy and a shared list such as
// `contact` keeps its own. A braced list can't be an operand by itself, which is why the callers
// spell out `Fields{...}`.
Fields operator+(Fields first, const Fields& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// These are joined on as the last fields of `project`, `rm3code` and `zlog`, so a row that names
// no structure can simply stop earlier.
Fields structures() {
    return {character("guard_no", 20), character("culv_no", 20), character("bridge", 20),
            character("sign_no", 20)};
}

// `ad2` stands last, after `zip`, so a row with a single address line can end at `zip` without a
// placeholder.
Fields address() {
    return {character("ad1", 30), character("city", 15), character("state", 2), character("zip", 10),
            character("ad2", 30)};
}

// Rows may stop early: the first two end at `twp` and the third at `endlog`. The `recnum` values
// are out of step with the work orders, so the two indexes give different orders: by `recnum`,
// 24-0117 (501) comes first, then 25-0008 (502) and 24-0101 (503).
void addProjects() {
    addSampleTable(
        {"project",
         Fields{character("workord", 16), numeric("recnum", 7, 0), character("pdesc", 40), date("wodate"),
                numeric("replacev", 12, 2), character("route", 7), character("roadname", 32),
                character("loccode", 15), character("fromloc", 30), character("toloc", 30),
                numeric("beglog", 8, 4), numeric("endlog", 8, 4), character("opno", 6),
                numeric("workcode", 4, 0), character("twp", 3), character("distrct", 1), numeric("sec", 3, 0),
                numeric("length", 10, 2)} +
             structures(),
         {{"workord", "workord"}, {"recnum", "recnum"}, {"route", "route"}, {"roadname", "roadname"}}},
        {
            {"24-0101", 503, "REPLACE END TREATMENT", Date(2024, 3, 11), 4850, "CR-0001", "Apple Creek Road",
             "CR-0001-010", "State Route 82", "Quarry Road", 0.25, 0.5, "GR", 310, "ALD"},
            {"24-0117", 501, "BERM AND DITCH REPAIR", Date(2024, 5, 2), 12400, "TR-0002", "Barlow Road",
             "TR-0002-020", "Sawmill Pike", "Laurel Road", 1.1, 2.35, "DI", 220, "BRI"},
            {"25-0008", 502, "CHIP AND SEAL", Date(2025, 1, 21), 68200, "CR-0004", "Blackbird Pike",
             "CR-0004-010", "Tannery Road", "Deer Lick Road", 0, 3.8},
        });
    // An empty string holds the place of a field that is skipped. In FLOOD24 it stands for
    // `guard_no`, so that C-0114 lands in `culv_no`; in RAIL25 the value 000012 is `guard_no`
    // itself.
    addSampleTable(
        {"rm3code",
         Fields{character("special", 10), character("desc", 40), date("date"), character("roadsec", 15),
                character("twp", 3)} +
             structures(),
         {{"special", "special"}, {"desc", "desc"}}},
        {
            {"FLOOD24", "SPRING FLOOD DAMAGE", Date(2024, 4, 8), "TR-0002-020", "BRI", "", "C-0114"},
            {"RAIL25", "GUARDRAIL SAFETY GRANT", Date(2025, 2, 3), "CR-0001-010", "ALD", "000012"},
            {"SEAL25", "ANNUAL SEALING PROGRAM", Date(2025, 1, 6)},
        });
    // The pairs of `opno` and `opcode` are the ones that projects and calls use: GR with 310 and
    // DI with 220. The index named `workcode` is keyed on `opcode`, the counterpart of the project
    // field `workcode`. The `paytype` values REG and SNOW are codes in `paytab`.
    addSampleTable(
        {"moptab",
         {character("opno", 6), numeric("opcode", 4, 0), character("opdesc", 30), character("paytype", 10),
          character("mvh", 1), character("m", 1), character("f", 1), character("l", 1)},
         {{"workcode", "opcode"}, {"opdesc", "opdesc"}}},
        {
            {"SN", 110, "SNOW AND ICE CONTROL", "SNOW", "Y", "Y", "N", ""},
            {"DI", 220, "DITCH CLEANING", "REG", "Y", "", "", "N"},
            {"GR", 310, "GUARDRAIL REPAIR", "REG", "Y", "Y", "Y", "Y"},
            {"SH", 900, "SHOP WORK", "REG", "N", "N", "Y", "Y"},
        });
}

// The work order number joins these tables: 24-0101 is `workord` in `project`, `wonumber` in
// `zlog` and `project` in `rm3head`, and all three fields are 16 wide.
void addWorkRecords() {
    // The second call has no work order, so two empty strings and a 0 fill `wonumber`, `opno` and
    // `opcode` to reach the caller's name. Both callers' phones equal `wphone` values in `zname`,
    // where the `iwork` index is keyed on that field.
    addSampleTable(
        {"zlog",
         Fields{numeric("logno", 7, 0), date("date"), character("callinst", 60), character("route", 7),
                character("rdname", 32), character("location", 30), character("wonumber", 16),
                character("opno", 6), numeric("opcode", 4, 0), character("lname", 15), character("fname", 15),
                character("phone", 12), character("loccode", 15), character("toloc", 30),
                numeric("log_point", 8, 4), character("twp", 3), date("dated")} +
             address() + structures(),
         {{"logno", "logno"}, {"date1", "DTOS(date)"}, {"rdname", "rdname"}, {"wonumber", "wonumber"}}},
        {
            {1041, Date(2024, 3, 4), "RAIL BENT BY A TRUCK", "CR-0001", "Apple Creek Road", "Quarry Road",
             "24-0101", "GR", 310, "OKAFOR", "NORA", "555-555-0142"},
            {1042, Date(2024, 4, 9), "WATER OVER THE ROAD", "TR-0002", "Barlow Road", "Sawmill Pike", "", "",
             0, "BRANDT", "LEO", "555-555-0117"},
        });
    // The second row also reaches `special` with FLOOD24, a code in `rm3code`; the first stops at
    // `eloc` and has none.
    addSampleTable({"rm3head",
                    {numeric("recnum", 7, 0), date("date"), character("project", 16), character("rtno", 7),
                     character("rdname", 32), character("roadsec", 15), character("bloc", 30),
                     character("eloc", 30), character("special", 10)},
                    {{"recnum", "recnum"},
                     {"rdname1", "rdname"},
                     {"project1", "project"},
                     {"date", "DTOS(date)"},
                     {"special", "special"}}},
                   {
                       {7301, Date(2024, 3, 18), "24-0101", "CR-0001", "Apple Creek Road", "CR-0001-010",
                        "State Route 82", "Quarry Road"},
                       {7302, Date(2024, 5, 6), "24-0117", "TR-0002", "Barlow Road", "TR-0002-020",
                        "Sawmill Pike", "Laurel Road", "FLOOD24"},
                   });
    // Both counters are text, which keeps the leading zeros: a numeric field would turn 00250 into
    // 250.
    addSampleTable({"znumber", {character("lstwonum", 16)}}, {{"00250"}});
    addSampleTable({"nextinv", {character("assinv", 16)}}, {{"001000"}});
}

// In each row `otrate` is one and a half times `rate01`: 24.75 gives 37.125, which needs the three
// decimals the field has. The rows differ on purpose in what they leave empty, among them
// `paytype`, the two accounts and, in the last row, the initials. One row is marked Y in
// `inactive`, the last field, which the others don't reach.
void addStaff() {
    addSampleTable(
        {"dwsfmast",
         {character("initial01", 5), character("name01", 30), numeric("rate01", 8, 3),
          numeric("otrate", 8, 3), character("paytype", 10), numeric("emp01", 5, 0), character("regact", 18),
          character("otact", 18), character("class01", 20), character("inactive", 1)},
         {{"initial", "initial01"}, {"emp01", "emp01"}, {"name", "UPPER(name01)"}}},
        {
            {"JAB", "BELLWOOD, JUNE A", 31.5, 47.25, "REG", 104, "210-100-5101", "210-100-5102", "INSPECTOR"},
            {"MLK", "KOVANIC, MARK L", 28, 42, "REG", 117, "210-100-5101", "210-100-5102", "FOREMAN"},
            {"RTS", "SOUTHERBY, RITA T", 26.4, 39.6, "", 101, "", "", "OPERATOR"},
            {"DWP", "PELLMAN, DALE W", 24.75, 37.125, "REG", 122, "210-100-5101", "210-100-5102", "LABORER"},
            {"HGO", "ORVANE, HAL G", 22, 33, "REG", 88, "", "", "LABORER", "Y"},
            {"", "SUMMER HELP", 15, 22.5, "", 900},
        });
    // The foreman of NORTH is written exactly as `name01` of employee 117, in a field of the same
    // width of 30. SIGNS has no foreman.
    addSampleTable({"rm3crew",
                    {character("crew", 6), character("desc", 30), character("foreman", 30)},
                    {{"crew", "crew"}}},
                   {{"NORTH", "NORTH GARAGE", "KOVANIC, MARK L"}, {"SIGNS", "SIGN AND RAIL CREW"}});
    // REG names the two wage accounts and stops before the rates. SNOW does the reverse: empty
    // accounts and a `payreg` of 35, with `payot` not given.
    addSampleTable(
        {"paytab",
         {character("code", 10), character("descript", 40), character("regact", 18), character("otact", 18),
          character("costcat", 1), numeric("payreg", 8, 3), numeric("payot", 8, 3)},
         {{"code", "code"}}},
        {
            {"REG", "REGULAR TIME", "210-100-5101", "210-100-5102", "L"},
            {"SNOW", "SNOW CALL-OUT", "", "", "B", 35},
        });
    // JAB is also an `initial01` in `dwsfmast`, while TW has no employee row.
    addSampleTable({"zuser", {character("id", 10), character("lastname", 20), character("firstname", 20)}},
                   {{"TW", "WEXLEY", "TARA"}, {"JAB", "BELLWOOD", "JUNE"}});
}

void addFleet() {
    // X-03 counts hours and no miles; its zeros in `cpm` and `miles` are needed to bring 1375 into
    // `hours`.
    addSampleTable(
        {"vehicle",
         {character("inv_no", 8), character("make", 20), character("model", 20), numeric("rental", 8, 2),
          numeric("cpm", 6, 2), numeric("miles", 7, 0), numeric("hours", 6, 0), date("date")},
         {{"inv_no", "inv_no"}}},
        {
            {"T-14", "HALVARD", "TANDEM DUMP", 62.5, 1.85, 88410, 5120, Date(2018, 9, 4)},
            {"X-03", "KESTREN", "POST DRIVER", 48, 0, 0, 1375, Date(2021, 6, 15)},
        });
    // `intcode` is text with leading zeros, so it sorts as its numbers would: 001, 013, 017. That
    // puts FUEL first, whereas the index on `code` begins with BRAKE.
    addSampleTable({"vemtab",
                    {character("code", 6), character("descript", 30), character("costcat", 10),
                     character("intcode", 6), character("hstcode", 10), character("typecost", 1)},
                    {{"code", "code"}, {"intcode", "intcode"}}},
                   {
                       {"BRAKE", "BRAKES AND AIR SYSTEM", "PARTS", "013", "CHASSIS", "M"},
                       {"FUEL", "FUEL AND ADDITIVES", "FUEL", "001", "RUNNING", "O"},
                       {"TIRE", "TIRES AND WHEELS", "PARTS", "017", "CHASSIS", "M"},
                   });
}

// `name` and `zname` share `contact` and `wires`, so a field added to either list changes both
// tables and the positions of the values after it. In `zname` the shared fields come first; in
// `name` eight others precede them.
void addNames() {
    const Fields contact =
        Fields{numeric("vendorno", 6, 0), character("supnam", 40), character("lname", 15),
               character("fname", 15),    character("hphone", 12), character("wphone", 12)} +
        address();
    const Fields wires{character("fax", 12), character("email", 40)};
    // STR pads the vendor number to seven characters on the left, so `supnum` sorts by number
    // although its key is text. The last two rows fill the first eight fields, with Date() holding
    // the place of `compdate`, and stop at `supnam`. The accounts of the first two vendors are
    // codes in `buexp`.
    addSampleTable({"name",
                    Fields{character("acode", 1), character("oldname", 40), character("contact", 30),
                           date("compdate"), character("vend14c", 14), character("account", 18),
                           numeric("customn", 4, 0), numeric("custom2n", 4, 0)} +
                        contact + wires +
                        Fields{character("phone", 12), character("mcode", 1), character("fedid", 12)},
                    {{"supnum", "STR(vendorno,7)"}, {"name8", "UPPER(supnam)"}, {"pname", "UPPER(oldname)"}}},
                   {
                       {"Y", "TALLIS BROS", "IDA TALLIS", Date(2025, 6, 30), "TALLIS", "210-300-5410", 10, 11,
                        1001, "TALLIS HIGHWAY STEEL", "TALLIS", "IDA", "555-555-0180", "",
                        "40 Foundry Street", "Alderwick", "OH", "44790"},
                       {"Y", "WEST PIT GRAVEL", "SAM ORLECK", Date(2025, 9, 30), "CORVANE", "210-300-5420", 0,
                        21, 1002, "CORVANE STONE", "ORLECK", "SAM", "555-555-0163", "", "7 Quarry Road",
                        "Briarton", "OH", "44791"},
                       {"N", "", "", Date(), "DUNMERE", "", 0, 0, 1003, "DUNMERE LUMBER"},
                       {"Y", "", "", Date(), "FARMERS", "", 0, 0, 1004, "FARMERS FUEL"},
                   });
    // A character field keeps its full width in a key, so in `clname` the first name begins at the
    // 16th character, after the 15 of `lname`, and people sort by last name first.
    addSampleTable({"zname",
                    contact + wires,
                    {{"name8", "UPPER(supnam)"}, {"iwork", "wphone"}, {"clname", "UPPER(lname+fname)"}}},
                   {
                       {1, "OKAFOR ORCHARDS", "OKAFOR", "NORA", "555-555-0109", "555-555-0142",
                        "310 Apple Creek Road", "Alderwick", "OH", "44790"},
                       {2, "TWIN SILO FARM", "BRANDT", "LEO", "555-555-0155", "555-555-0117",
                        "88 Barlow Road", "Briarton", "OH", "44791"},
                   });
}

// The codes are 18 wide, like the account fields in `dwsfmast`, `paytab` and `name` that hold
// them.
void addAccounts() {
    // The `type` index joins `type` and `code`, which groups the accounts: the MAT rows come
    // before the PAY rows, and within a group they sort by code. CINDERS stops at `type`, so it
    // gives no amount and none of the three marks after it.
    addSampleTable(
        {"buexp",
         {character("code", 18), character("desc", 40), character("fund", 4), character("type", 4),
          numeric("unencumber", 12, 2), character("incola", 1), character("incol", 1), character("acode", 1)},
         {{"code", "code"}, {"desc", "desc"}, {"type", "type+code"}}},
        {
            {"210-100-5101", "ROAD WAGES", "210", "PAY", 412000, "Y", "", "Y"},
            {"210-100-5102", "ROAD OVERTIME", "210", "PAY", 36500, "Y", "", "Y"},
            {"210-300-5410", "GUARDRAIL MATERIALS", "210", "MAT", 58240.5, "Y", "Y", "Y"},
            {"210-300-5420", "STONE AND GRAVEL", "210", "MAT", 91775, "Y", "Y", "Y"},
            {"210-300-5499", "CINDERS", "210", "MAT"},
        });
    // Each row holds two codes with their descriptions, and each code has its own index. By `cd1`
    // the row with 10 comes first; by `cd2` it is the row with 5, so the two orders are opposite.
    addSampleTable(
        {"bucds",
         {numeric("cd1", 4, 0), character("desccd1", 30), numeric("cd2", 4, 0), character("desc", 30)},
         {{"bucds1", "cd1"}, {"bucds2", "cd2"}}},
        {{10, "SAFETY", 11, "GUARDRAIL"}, {20, "SURFACE", 5, "AGGREGATE"}});
    addSampleTable({"townr",
                    {character("unit", 10), character("tname", 40), numeric("balance", 12, 2)},
                    {{"tunit", "unit"}, {"tname", "tname"}}},
                   {{"V02", "VILLAGE OF BRIARTON", 1280.4},
                    {"S01", "WESTFORK SCHOOLS", 0},
                    {"T07", "ALDERWICK PARK DISTRICT", 315}});
}

} // namespace

// The calls share no data and none reads the rows of another, so their order doesn't matter to the
// links between the tables.
void addWorkTables() {
    addProjects();
    addWorkRecords();
    addStaff();
    addFleet();
    addNames();
    addAccounts();
}

} // namespace office
