#include "platform/geo/maps/map_window.hpp"
#include "platform/geo/waiting.hpp"
#include "support/files/folder.hpp"
#include "support/geo/web_services.hpp"

#include <QPushButton>

#include <gmock/gmock.h>

namespace {

bool engineIsLoaded() {
    return support::readFile("/proc/self/maps").find("WebEngineCore") != std::string::npos;
}

// A test program of its own, because the map window's tests link the engine to look into the page.
TEST(Browser, TheWebEngineIsLoadedOnlyForTheFirstMap) {
    const support::TemporaryFolder folder;
    const support::WebServices server;
    support::writeFile(geo::servicesFile, server.settings());
    geo::MiForm window({});
    window.show();
    EXPECT_FALSE(engineIsLoaded());

    window.findChild<QPushButton*>()->click();
    EXPECT_TRUE(engineIsLoaded());
    EXPECT_TRUE(geo::waitUntil([&] { return !server.requests().empty(); }, std::chrono::minutes(1)));
}

} // namespace
