/*
 * Runs the programs that hand out numbers, one after another, and checks that the counter row
 * moves on and that the number lands in the caller's field.
 */
#include "asset_test.hpp"

namespace {

using AssetNumberingTest = AssetTest;

TEST_F(AssetNumberingTest, EachProgramAdvancesItsCounterAndFillsItsField) {
    record("culvert", {{"culv_no", "OLD"}});
    record("sign", {{"sign_id", ""}, {"sign_no", ""}});
    record("sign2", {{"sign_id", ""}, {"sign_no", ""}});
    // The number programs issue the counter after adding one, so 00041 gives 00042. The last two
    // issue it before adding, so id(999) goes out and id(1000) is stored; a blank counter starts
    // at id(1).
    const struct {
        std::string program, table, counter, before, after, target, issued;
    } cases[]{
        {"culvass", "culvnum", "lastculv", " 99", "100", "culvert.culv_no", "100"},
        {"signass", "signnum", "lastsign", "00041", "00042", "sign.sign_no", "00042"},
        {"signass2", "signnum", "lastsign", "099", "100", "sign2.sign_no", "100"},
        {"getsnum", "signnum", "nextnum", id(999), id(1000), "sign.sign_id", id(999)},
        {"getsnum2", "signnum", "nextnum", "", id(2), "sign2.sign_id", id(1)},
    };
    for (const auto& one : cases) {
        table(one.table).set(one.counter, one.before);
        popUp(one.program, "");
        EXPECT_EQ(table(one.table).get(one.counter), one.after) << one.program;
        EXPECT_EQ(workspace.text(one.target), one.issued) << one.program;
    }
}

} // namespace
