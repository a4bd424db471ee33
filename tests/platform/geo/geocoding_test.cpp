/*
 * Checks reverse geocoding from the request to the finished address, against a local test server
 * that plays a prepared answer and records the paths asked for. A test sets an answer, calls
 * reverseGeocode with the server's host and key, and compares either the address or the text of
 * the thrown Error. An empty result stands for a place without an address and an exception for a
 * request that failed; the tests keep the two apart.
 */
#include "platform/geo/error.hpp"
#include "platform/geo/geocoding.hpp"
#include "platform/tables/text.hpp"
#include "support/geo/patience.hpp"
#include "support/geo/web_services.hpp"

#include <gmock/gmock.h>

namespace geo {
namespace {

using namespace std::chrono_literals;
using support::addressAnswer;
using support::HttpAnswer;
using support::statusAnswer;
using support::WebServices;
using testing::HasSubstr;

// Asks for the default position and wants an Error that contains the reason but not the server's
// key, so a message that quotes the request or the answer unmasked fails here, whatever its
// reason.
void expectFailure(const WebService& service, const std::string& reason,
                   std::chrono::milliseconds limit = 10s) {
    EXPECT_THAT([&] { return reverseGeocode(service, {}, limit); },
                testing::ThrowsMessage<Error>(AllOf(HasSubstr(reason), Not(HasSubstr(WebServices::key)))));
}

TEST(Address, IsCutAndThenTakenApart) {
    const std::string lane(100, 'A');
    // Each row holds the input, the text, the street and the road. The text is cut to 100
    // characters before it is split, so a lane of 100 letters loses its comma and yields no
    // street. The road is the street without its first word, or the whole street if it has just
    // one, as with BROADWAY. Without a comma, or with nothing before it, both are empty. The ř
    // becomes a plain R, though Á and Ñ keep their accents.
    const std::array<std::string, 4> cases[] = {
        {"412 Elm Street, Millbrook, OH", "412 ELM STREET, MILLBROOK, OH", "412 ELM STREET", "ELM STREET"},
        {"Township Road 58, Millbrook", "TOWNSHIP ROAD 58, MILLBROOK", "TOWNSHIP ROAD 58", "ROAD 58"},
        {"Broadway, Millbrook", "BROADWAY, MILLBROOK", "BROADWAY", "BROADWAY"},
        {"North Ohio", "NORTH OHIO", "", ""},
        {", Ohio", ", OHIO", "", ""},
        {"7 Peña Dvořák, OH", "7 PEÑA DVORÁK, OH", "7 PEÑA DVORÁK", "PEÑA DVORÁK"},
        {lane + ", Millbrook", lane, "", ""},
    };
    for (const auto& [formatted, text, street, road] : cases) {
        const Address address = splitAddress(formatted);
        EXPECT_EQ(address.text, tables::padRight(text, 100));
        EXPECT_EQ(address.street, street);
        EXPECT_EQ(address.road, road);
    }
}

TEST(Geocoding, AsksForThePointToSixDecimals) {
    const WebServices server;
    EXPECT_FALSE(reverseGeocode(server.service(), {41.12345678, -0.25}));
    // In a query & would begin another parameter, # would end the query and + would be read as a
    // blank, so the key has to be percent-encoded.
    EXPECT_FALSE(reverseGeocode({server.service().host, "a&b=c#d+"}, {}));
    EXPECT_THAT(
        server.requests(),
        testing::ElementsAre("/maps/api/geocode/xml?latlng=41.123457,-0.250000&key=" + server.service().key,
                             "/maps/api/geocode/xml?latlng=0.000000,0.000000&key=a%26b%3Dc%23d%2B"));
}

HttpAnswer response(const std::string& inside, int status = 200) {
    return {"<?xml version=\"1.0\"?>\n<GeocodeResponse>" + inside + "</GeocodeResponse>", status};
}

TEST(Geocoding, TakesTheFirstAddressOfAResult) {
    const std::string first = "<formatted_address>First</formatted_address>";
    // An address counts where it follows a type, and a second one in the result is ignored. When
    // an address stands in front of the first type the outcome is none, even though another
    // follows that type. A blank address is none as well.
    const std::pair<HttpAnswer, std::string> cases[] = {
        {addressAnswer("B &amp; O Road, O&#39;Neil"), "B & O ROAD, O'NEIL"},
        {response("<type>a</type>" + first + "<type>b</type><formatted_address>2</formatted_address>"),
         "FIRST"},
        {response(first + "<type>a</type>" + first), "none"},
        {addressAnswer(" "), "none"},
        {statusAnswer("ZERO_RESULTS"), "none"},
        {response(""), "none"},
    };
    WebServices server;
    for (const auto& [answer, expected] : cases) {
        server.answer(answer);
        const auto address = reverseGeocode(server.service(), {});
        EXPECT_EQ(address ? tables::trimRight(address->text) : "none", expected) << answer.body;
    }
}

TEST(Geocoding, AnAnswerThatIsNotTheServicesFails) {
    const std::string whole = addressAnswer("412 Elm Street").body;
    // The third body ends right behind the closing tag, which is 20 characters long: the address
    // is complete, but the root element is still open, so it must fail all the same. The HTML page
    // is well-formed and gets as far as the search for a geocoding response.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"results": [{"formatted_address": "412 Elm Street"}], "status": "OK"})",
         "not the service's XML"},
        {"\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x01", "not the service's XML"},
        {whole.substr(0, whole.find("</formatted_address>") + 20), "not the service's XML"},
        {whole.substr(0, whole.find("412 El") + 6), "not the service's XML"},
        {"<html><body>Sign in to use this network</body></html>", "no geocoding response"},
        {"", "not the service's XML"},
    };
    WebServices server;
    for (const auto& [body, reason] : cases) {
        SCOPED_TRACE(body);
        server.answer({body});
        expectFailure(server.service(), reason);
    }
}

TEST(Geocoding, ARefusedRequestFailsWithItsReasonButWithoutTheKey) {
    WebServices server;
    const std::string key = server.service().key;
    // Shows that the key is masked before the text is shortened: 180 letters, 5 characters for the
    // masked key with its blanks, 12 more letters and the closing dots make 200. Cutting first
    // could leave a piece of the key that masking no longer recognises.
    const std::string quoted = std::string(180, 'q') + ' ' + key + ' ' + std::string(100, 'r');
    // The words of the body are preferred, be it XML, JSON, HTML or plain text, with tags,
    // comments, styles and line breaks taken out. The HTTP reason serves when the body is empty,
    // unreadable or an ordinary address answer. A refusal inside an answer with status 200 is
    // reported without an HTTP status.
    const std::pair<HttpAnswer, std::string> cases[] = {
        {{addressAnswer("Elm Street").body, 403, "Forbidden"}, "HTTP status 403: Forbidden"},
        {response("<status>REQUEST_DENIED</status><error_message>The key " + key +
                      " is not allowed to use this service.</error_message>",
                  403),
         "HTTP status 403: REQUEST_DENIED The key ... is not allowed to use this service."},
        {{R"({"error_message": "This IP is not allowed.", "status": "REQUEST_DENIED"})", 403},
         "HTTP status 403: This IP is not allowed."},
        {{R"({"error": {"code": 403, "message": "Key )" + key +
              R"( blocked", "status": "PERMISSION_DENIED"}})",
          403},
         "HTTP status 403: Key ... blocked PERMISSION_DENIED"},
        {{"The key " + key + " has run out of requests.\r\nTry again tomorrow.\n", 403},
         "HTTP status 403: The key ... has run out of requests. Try again tomorrow."},
        {{"<!DOCTYPE html>\n<html><head><title>403</title><style>p {}</style></head>\n<body><h1>Forbidden</h1>"
          "<!-- " +
              key + " --><p>You don&#39;t have access &amp; <b>never</b>&#x21;</p></body></html>",
          403},
         "HTTP status 403: Forbidden You don't have access & never!"},
        {{"<html><body><center><h1>500 Internal Server Error</h1></center><hr><center>nginx</center></body>"
          "</html>\r\n",
          500, "Internal Server Error"},
         "HTTP status 500: 500 Internal Server Error nginx"},
        {{"<Error><Code>AccessDenied</Code><Message>Access Denied</Message></Error>", 403},
         "HTTP status 403: AccessDenied Access Denied"},
        {{quoted, 403}, "HTTP status 403: " + std::string(180, 'q') + " ... " + std::string(12, 'r') + "..."},
        {{"\x1F\x8B\b\0\0\0\0\0", 403, "Forbidden"}, "HTTP status 403: Forbidden"},
        {{"", 403, "Key " + key + " refused"}, "HTTP status 403: Key ... refused"},
        {{"", 403, ""}, "HTTP status 403"},
        {{"", 302, "Found", "/maps/api/geocode/xml?again"},
         "the service sent the request round in circles (HTTP status 302: Found)"},
        {statusAnswer("OVER_QUERY_LIMIT"), "OVER_QUERY_LIMIT"},
        {response("<status>REQUEST_DENIED</status><error_message>No key " + key + "</error_message>"),
         "REQUEST_DENIED No key ..."},
    };
    for (const auto& [answer, reason] : cases) {
        SCOPED_TRACE(answer.body);
        server.answer(answer);
        EXPECT_THAT([&] { return reverseGeocode(server.service(), {}); },
                    testing::ThrowsMessage<Error>(testing::EndsWith("failed: " + reason)));
    }
    // Status 0 makes the server keep silent, so the limit of 200 ms runs out and is reported in
    // seconds.
    server.answer({.status = 0});
    EXPECT_THAT([&] { return reverseGeocode(server.service(), {}, 200ms); },
                testing::ThrowsMessage<TimeOut>(HasSubstr("no answer came within 0.2 seconds")));
}

TEST(Geocoding, TheKeyGoesOnlyToAHostThatProvesItself) {
    const WebServices server;
    const auto [host, key] = server.service();
    expectFailure({"", key}, "is not set. Enter it under [geocoding] in services.ini");
    expectFailure({host + "/elsewhere?", key}, "not a host name");
    // The same server is reached by a name that its certificate does not cover, so the connection
    // ends before the request is sent.
    expectFailure({"localhost" + host.substr(host.find(':')), key}, "handshake");
    // OpenSSL takes its trusted certificates from this variable; without it even the right host
    // name cannot be verified.
    qunsetenv("SSL_CERT_FILE");
    expectFailure(server.service(), "handshake");
    EXPECT_THAT(server.requests(), testing::IsEmpty());
}

TEST(Geocoding, AHostIsReachableWhileItListens) {
    std::optional<WebServices> server(std::in_place);
    const WebService service = server->service();
    EXPECT_TRUE(IsDestinationReachable(service.host));
    server.reset();
    EXPECT_FALSE(IsDestinationReachable(service.host));
    EXPECT_FALSE(IsDestinationReachable(""));
    expectFailure(service, "refused");
}

// A batch remembers a host that stayed silent and reports it as unreachable even after the host
// has begun to answer. The free function and a new batch hold no such memory.
TEST(Geocoding, AHostThatDoesNotAnswerIsNotAskedAgainInOneBatch) {
    const support::Patience patience(&Patience::reachability, 300ms);
    support::SilentHost silent;
    Reachability batch;
    EXPECT_FALSE(batch.reachable(silent.host()));
    silent.answer();
    EXPECT_FALSE(batch.reachable(silent.host()));
    EXPECT_TRUE(IsDestinationReachable(silent.host()));
    EXPECT_TRUE(Reachability().reachable(silent.host()));
}

} // namespace
} // namespace geo
