#include "support/office/office_test.hpp"

namespace {

using ScanAndRepairTest = support::OfficeTest;

TEST_F(ScanAndRepairTest, TheProgramOfTheCurrentFolderIsStartedAndNotWaitedFor) {
    // It cannot finish before the test lets it, and gives up if the test never does.
    support::writeFile(
        "VEZEDIVER.exe",
        "#!/bin/sh\nfor try in $(seq 600); do [ -e go ] && exec touch done; sleep 0.05; done\n");
    std::filesystem::permissions("VEZEDIVER.exe", std::filesystem::perms::owner_all);
    clerk.menu({"System", "Scan and Repair Data Files"});
    support::writeFile("go");
    clerk.waitUntil([] { return tables::fileExists("done"); });
}

} // namespace
