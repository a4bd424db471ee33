/*
 * Builds three pickers over the work code table `moptab`, listed with code 1, code 2 or the
 * description first, and registers them. A work code has two halves, and the forms may ask for
 * either, so each pick has to fill both and put the right one into the target. variablePairs()
 * settles this for memory variables and fieldPairs() for table fields; getopcod() and getopdsc()
 * inherit both from getopno().
 */
#include "pickers/work/lists/lists.hpp"
#include "shell/catalog.hpp"
#include "shell/popups/twins.hpp"

using namespace shell;

namespace pickers {
namespace {

/// `CURAPP` names the calling program of the family; each has a flag with which a code is hidden from it.
tables::Filter codesOfApplication(const tables::Workspace& workspace) {
    // Only N hides a code, so a flag left blank still shows it. Any other value of `CURAPP` gives
    // an empty filter.
    const std::string application = workspace.text("CURAPP");
    if (application == "M")
        return "m <> 'N'";
    if (application == "F")
        return "f <> 'N'";
    if (application == "L")
        return "l <> 'N'";
    return {};
}

// A work code is a pair: code 1 is the text `opno`, code 2 the number `opcode`. The target's name decides
// which of them it gets, and its partner gets the other.

KeyCase code1(const char* beginning, const char* partner) {
    // With `copno` as the target, it gets `opno` and its partner `cworkcode` gets `opcode`.
    // code2() is the reverse: `cwork` gets `opcode` and `copno` gets `opno`.
    return giving(at(1, beginning), "opno", {copy(partner, "opcode")});
}

KeyCase code2(const char* beginning, const char* partner) {
    return giving(at(1, beginning), "opcode", {copy(partner, "opno")});
}

// Names overlap: `bopno6` also begins with `bopno`, and `eopno5` with `eopno`. The longer
// beginnings stand first, so that a search from the front meets the right partner before the
// general one; keep that order when adding a pair.
std::vector<KeyCase> variablePairs() {
    return {
        code1("mopno5", "mopcode5"),
        code1("eopno5", "eopcode5"),
        code1("mopno9", "mopcode9"),
        code1("eopno9", "eopcode9"),
        code1("bopno6", "bworkcode6"),
        code1("eopno6", "eworkcode6"),
        instead(at(1, "dflt"), {copy("dfltopno", "opno"), copy("dfltworkcode", "opcode")}),
        code1("bopno", "bworkcode"),
        code1("eopno", "eworkcode"),
        code1("copno", "cworkcode"),
        code1("nopno", "nworkcode"),
        code2("bwork", "bopno"),
        code2("ework", "eopno"),
        code2("mopcod", "mopno9"),
        code2("eopcod", "eopno9"),
        code2("cwork", "copno"),
        code2("nwork", "nopno"),
    };
}

/// Whichever of the two fields is the target, both are filled.
Companion fieldPair(const std::string& first, const std::string& second) {
    // The copies write the target itself as well as its partner, so it does not matter which of
    // the two was asked for.
    return {{NameTest(first), NameTest(second)}, {copy(first, "opno"), copy(second, "opcode")}};
}

std::vector<Companion> fieldPairs() {
    std::vector<Companion> pairs{
        {{"zlog.opno", "zlog.opcode", "zlog.opdesc"}, same({"opno", "opcode", "opdesc"})},
        fieldPair("ditchreq.opno", "ditchreq.opcode"),
        {"ditchwrk.opno", {copy("opno"), copy("workcode", "opcode")}},
    };
    // The loop variable is a `std::string` because the names are joined with `+`, which two plain
    // literals do not allow. The first round gives `rm3det.opno` and `rm3det.workcode`.
    for (const std::string table :
         {"rm3det", "rm3head", "rm3time", "rm3day", "workfile", "project", "wodetail", "dwsfmast"})
        pairs.push_back(fieldPair(table + ".opno", table + ".workcode"));
    // `cr86` holds six pairs in one record; each digit joins its own two fields, so picking for
    // `opno3` fills `opcode3` and leaves the other five pairs alone.
    for (const std::string digit : {"1", "2", "3", "4", "5", "6"})
        pairs.push_back(fieldPair("cr86.opno" + digit, "cr86.opcode" + digit));
    return pairs;
}

/// Work codes, with code 1 first.
Picker getopno() {
    // The default write is off because the key `opno` would be the wrong half for a target such as
    // `rm3det.workcode`. Variables and companions do the writing, so a new target needs an entry
    // in one of the two lists.
    return {
        .name = "getopno",
        .caption = "Select Work Code",
        .table = "moptab",
        .order = "workcode",
        .listing = codesOfApplication,
        .columns =
            {
                {"opno", 125, "Operation Code-1"},
                {"opcode", 125, "Operation Code-2"},
                {"opdesc", 200, "Description"},
                {"paytype", 100, "Pay Type"},
                {"mvh", 50, "Hwy?"},
            },
        .key = "opno",
        .variables = variablePairs(),
        .defaultWrite = false,
        .companions = fieldPairs(),
        .sorts = {twin("Operation Code &1", "getopno"), twin("&Description", "getopdsc"),
                  twin("Operation Code-&2", "getopcod")},
    };
}

/// With code 2 first.
Picker getopcod() {
    // The order is `workcode`, the same as in getopno(); what differs is the leading column. The
    // sorts are set anew to put this list's own entry first.
    Picker picker = sortTwin(getopno(), "getopcod", "workcode", {"opcode"});
    picker.sorts = {twin("Operation Code-&2", "getopcod"), twin("&Description", "getopdsc"),
                    twin("Operation Code-&1", "getopno")};
    return picker;
}

/// By description.
Picker getopdsc() {
    Picker picker = sortTwin(getopno(), "getopdsc", "opdesc", {"opdesc", "opcode"});
    picker.sorts = {twin("Operation Code-&1", "getopno"), twin("&Description", "getopdsc"),
                    twin("Operation Code-&2", "getopcod")};
    return picker;
}

} // namespace

void addWorkCodePickers(Catalog& catalog) {
    catalog.add(getopno());
    catalog.add(getopcod());
    catalog.add(getopdsc());
}

} // namespace pickers
