/*
 * Takes a set of variables through a memory file and back: restore, change, save, restore into a
 * second set, compare. A second test cuts the file short and expects an error with nothing added.
 */
#include "platform/tables/error.hpp"
#include "platform/tables/variables.hpp"
#include "support/files/folder.hpp"

#include <gtest/gtest.h>

namespace tables {
namespace {

TEST(Variables, SavingKeepsWhatWasRestoredAndAddsWhatWasSet) {
    const support::TemporaryFolder folder;
    Variables saved;
    saved.restore(support::fixture("county/control.mem"));
    EXPECT_EQ(saved.get("CFZ"), Value("DATA\\"));
    EXPECT_EQ(saved.get("cfmarkup"), Value(12.5));
    saved.set("cfname", "Peña");
    saved.set("cfrate", -0.125);
    saved.set("cfday", Date(2024, 2, 29));
    saved.set("cfnoday", Date());
    saved.set("cfflag", true);
    saved.set("other", 1);
    // Only names starting with "cf" are written, so "other" must be released from the first set
    // before the names are compared.
    saved.save("control.mem", "cf");

    Variables restored;
    restored.restore("control.mem");
    saved.release("other");
    ASSERT_EQ(restored.names(), saved.names());
    for (const std::string& name : saved.names())
        EXPECT_EQ(restored.get(name), saved.get(name)) << name;
}

TEST(Variables, AFileCutShortAddsNothing) {
    const support::TemporaryFolder folder;
    support::writeFile("cut.mem", support::readFile(support::fixture("county/control.mem")).substr(0, 73));
    Variables variables;
    EXPECT_THROW(variables.restore("cut.mem"), Error);
    // Variables read before the break must not remain either: a restore adds everything or
    // nothing.
    EXPECT_TRUE(variables.names().empty());
}

} // namespace
} // namespace tables
