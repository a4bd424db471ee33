/*
 * Drives the real program through its start and its end: wrong passwords, the right one, a second
 * copy, and the exit key with an unsaved record. What the program left on disk is then checked.
 */
#include "end_to_end/workstation.hpp"
#include "platform/tables/variables.hpp"
#include "shell/framework/commands/error_log.hpp"
#include "shell/framework/identity.hpp"
#include "shell/startup/login.hpp"
#include "support/files/other_readers.hpp"

#include <gmock/gmock.h>

using testing::Contains;
using testing::ElementsAre;

namespace end_to_end {
namespace {

TEST(TheRealProgram, AdmitsOneCopyWithTheRightPasswordAndQuitsAtOnceOnTheExitKey) {
    Workstation clerk;
    // The password must be on disk before the program starts and asks for it.
    tables::Variables password;
    password.set("XXPWENTER", "Sesame");
    password.save(shell::passwordFile);

    clerk.start(shell::identity::caption);
    // The last guess lacks only the final letter, so a mere beginning of the password must fail
    // too. The third failure ends the program.
    for (const char* guess : {"open", "barley", "sesam"}) {
        clerk.type(guess);
        clerk.press("Return space"); // "Sorry - incorrect password"
    }
    clerk.press("space"); // "Contact Administrator for Password"
    EXPECT_EQ(clerk.awaitExit(), EXIT_FAILURE);

    clerk.start(shell::identity::caption);
    // Other capitals than in the saved "Sesame": case does not count.
    clerk.type("SESAME");
    clerk.press("Return Escape");

    clerk.start("Title"); // "Application is already running"
    clerk.press("Return");
    EXPECT_EQ(clerk.awaitExit(), EXIT_FAILURE);

    // The first copy works on. The exit key asks nothing, and drops what is not saved.
    clerk.awaitWindow(shell::identity::caption);
    clerk.choose("Township Master File Form");
    clerk.press("ctrl+n");
    clerk.type("ASHAshgrove");
    clerk.press("ctrl+s ctrl+n");
    clerk.type("BIRBirchfield\t");
    clerk.press("alt+F1");
    EXPECT_EQ(clerk.awaitExit(), EXIT_SUCCESS);

    // Exactly one record: Birchfield was typed but not saved, and must not be there.
    EXPECT_THAT(support::recordsByOtherReader("DATA/town.dbf"), ElementsAre(Contains("tname=Ashgrove")));
    EXPECT_FALSE(std::filesystem::exists(shell::errorLogFile)) << support::readFile(shell::errorLogFile);
}

} // namespace
} // namespace end_to_end
