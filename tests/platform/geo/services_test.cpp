/*
 * Reads the services settings from a fresh temporary folder: first with no file, then with the
 * untouched template, then with a hand-edited file. Text goes in through writeFile and comes back
 * through readServices, so parsing and defaults are checked together.
 */
#include "platform/geo/services.hpp"
#include "support/files/folder.hpp"

#include <gmock/gmock.h>

namespace geo {
namespace {

TEST(Services, ANewInstallationHasNothingSet) {
    const support::TemporaryFolder folder;
    EXPECT_EQ(readServices().geocoding.host, "");

    support::writeFile(servicesFile, servicesTemplate());
    const Services services = readServices();
    // The joined text is empty only if all five settings are.
    EXPECT_EQ(services.geocoding.host + services.geocoding.key + services.reachabilityHost +
                  services.map.host + services.map.key,
              "");
    EXPECT_EQ(services.receiverDevice(1), "/dev/ttyS0");
}

TEST(Services, AreReadAsAnEditorLeavesThem) {
    const support::TemporaryFolder folder;
    // The text mixes a byte order mark, both kinds of line ending, stray blanks and a last line
    // without an ending. The commented key=old must not replace the earlier key, whose own
    // semicolon and equals sign are kept.
    support::writeFile("SERVICES.INI",
                       "\xEF\xBB\xBF[Geocoding]\r\nHost = geo.example:8443 \r\nkey=a,b;c=\r\n"
                       "; key=old\r\n\treachability_host=up.example\r\n"
                       "[map]\nhost=maps.example\nkey=Other\n[receiver]\nport12=\\\\.\\COM12");
    const Services services = readServices();
    EXPECT_EQ(services.geocoding.host, "geo.example:8443");
    EXPECT_EQ(services.geocoding.key, "a,b;c=");
    EXPECT_EQ(services.reachabilityHost, "up.example");
    EXPECT_EQ(services.map.host, "maps.example");
    EXPECT_EQ(services.map.key, "Other");
    EXPECT_EQ(services.receiverDevice(12), "\\\\.\\COM12");
}

} // namespace
} // namespace geo
