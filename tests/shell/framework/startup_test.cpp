/*
 * Runs the program's start in a temporary folder, from the lock file and settings through the
 * password to the splash and the menus. Files written before start() decide which path is taken.
 * The outcome stays Starting while a window waits for the operator, and becomes Running or Ended
 * once the startup returns.
 */
#include "office/office.hpp"
#include "platform/forms/form.hpp"
#include "shell/catalog.hpp"
#include "shell/data/settings.hpp"
#include "shell/framework/identity.hpp"
#include "shell/startup/login.hpp"
#include "shell/startup/startup.hpp"
#include "support/files/folder.hpp"
#include "support/operator/operator.hpp"

#include <QMenuBar>

#include <gmock/gmock.h>

namespace {

class StartupTest : public testing::Test {
protected:
    enum class Outcome { Starting, Running, Ended };

    StartupTest() { office::install(); }

    void start() {
        outcome = Outcome::Starting;
        // The operator runs the startup, so the test can go on to answer its windows while run()
        // has not yet returned.
        clerk.run([this] { outcome = startup.run() ? Outcome::Running : Outcome::Ended; });
    }

    void expectSplashThenMenus() {
        EXPECT_EQ(outcome, Outcome::Starting);
        // The key that ends the splash is consumed, or it would drop the File menu down.
        clerk.press("Alt+F");
        EXPECT_EQ(outcome, Outcome::Running);
        EXPECT_EQ(application.desktop().menuBar()->activeAction(), nullptr);
    }

    void enterPassword(const std::string& entry) {
        clerk.expectWindow("Please Enter Password");
        clerk.type(entry);
        // The box shows one asterisk for each character typed, never the entry itself.
        EXPECT_EQ(clerk.shown("okpass"), std::string(entry.size(), '*'));
        clerk.press("Enter");
    }

    // Must be called before start(), which reads the password file. The name matters: a password
    // is looked for under XXPWENTER.
    static void storePassword(const std::string& name, const std::string& password) {
        tables::Variables stored;
        stored.set(name, password);
        stored.save(shell::passwordFile);
    }

    const std::string lockFile = "GUARD" + shell::machineAndUser() + ".dbf";
    // Members are built in this order and destroyed in reverse, so the folder is there before the
    // application and outlasts it.
    support::TemporaryFolder folder;
    shell::Catalog catalog;
    shell::Application application{catalog};
    shell::Startup startup{application};
    Outcome outcome = Outcome::Starting;
    support::Operator clerk{application.desktop()};
};

TEST_F(StartupTest, TheSplashPassesByItselfAndAStaleLockFileIsNoObstacle) {
    // The file exists but nobody holds it open, and that alone does not count as a running copy.
    support::writeFile(lockFile);
    support::writeFile("nopic.flg");
    start();
    clerk.waitUntil([this] { return outcome == Outcome::Running; });
    EXPECT_EQ(application.desktop().windowTitle(), "Vantreo, Inc.");

    // The first start is still running in this process, so a second one is turned away.
    start();
    clerk.expectBox("Application already running.");
    EXPECT_EQ(outcome, Outcome::Ended);
}

TEST_F(StartupTest, ASecondCopyIsRefusedBeforeTheLogin) {
    storePassword("XXPWENTER", "open");
    // Holds the lock file open exclusively until the test ends, as a running copy would. A
    // password is stored too, so the box appearing first shows that this check precedes the login.
    const auto held =
        tables::orSystem(nullptr).open(lockFile, tables::Access::Create, tables::Sharing::Exclusive);
    start();
    clerk.expectBox("Application is already running");
    EXPECT_EQ(outcome, Outcome::Ended);
}

TEST_F(StartupTest, DamagedSettingsStopTheStartAndAreLeftAlone) {
    support::writeFile(shell::settingsFile, "damaged");
    start();
    clerk.expectBox("put the file back from a backup");
    EXPECT_EQ(outcome, Outcome::Ended);
    // The refused start must not replace the file with fresh settings, or nothing would be left to
    // inspect or restore.
    EXPECT_EQ(support::readFile(shell::settingsFile), "damaged");
}

TEST_F(StartupTest, ThePasswordIsTakenInAnyCaseAndIsNotKept) {
    storePassword("XXPWENTER", "Sesame    ");
    start();
    // A beginning of the password is not enough. The next entry differs from the stored one in
    // case and outer blanks, and is accepted.
    enterPassword("sesam");
    clerk.expectMessage("Sorry - incorrect password");
    enterPassword(" sESAME");
    expectSplashThenMenus();
    EXPECT_FALSE(application.settings().has("XXPWENTER"));
}

TEST_F(StartupTest, AnEmptyPasswordTakesAnEmptyEntry) {
    storePassword("XXPWENTER", "");
    start();
    enterPassword("");
    expectSplashThenMenus();
}

TEST_F(StartupTest, TheLoginIsMaximisedByTheMarkerLikeEveryDialogForm) {
    // Without a stored password no login would appear whose size could be checked.
    storePassword("XXPWENTER", "open");
    support::writeFile("maxk.flg");
    start();
    EXPECT_TRUE(clerk.form().traits.maximised);
    enterPassword("open");
    expectSplashThenMenus();
}

TEST_F(StartupTest, APasswordFileWithoutAPasswordLetsNobodyIn) {
    // The file exists and so asks for a login, but it holds just an unrelated variable. Neither an
    // empty entry nor that variable's name gets in, and the third failure ends the start.
    storePassword("other", "");
    start();
    for (const char* entry : {"", "other", "x"}) {
        enterPassword(entry);
        clerk.expectMessage("Sorry - incorrect password");
    }
    clerk.expectMessage("Contact Administrator for Password");
    EXPECT_EQ(outcome, Outcome::Ended);
}

} // namespace
