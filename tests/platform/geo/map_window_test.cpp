/*
 * Opens map windows with real web engine pages and watches them through requests at a test server,
 * JavaScript values read out of the page, files in a temporary folder and the texts of message
 * boxes. Usually a test opens a window, presses its button and waits for the page to load before
 * it asks anything of it. The waiting has to run the event loop, on which page loading, script
 * answers and the closing of message boxes depend.
 */
#include "platform/geo/maps/map_window.hpp"
#include "platform/geo/waiting.hpp"
#include "support/files/folder.hpp"
#include "support/geo/web_services.hpp"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <gmock/gmock.h>

namespace geo {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

const MapWindow logging{.caption = "Location",
                        .buttonCaption = "Show Map",
                        .description = std::string(70, 'x'),
                        .page = {.centre = {41.5, -83.2500004}, .zoom = 20, .clickLog = "c:\\testfile.txt"},
                        .followsWindow = true};
const MapWindow plain{.description = "Mark1", .page = {.zoom = 14, .marked = true}};
constexpr auto logFile = "drive_c/testfile.txt";

class Map : public testing::Test {
protected:
    Map() {
        support::writeFile(servicesFile, server.settings());
        // A message box runs its own event loop and would hold the test until someone closes it.
        // This timer still fires in that loop, stores the text and accepts the box.
        QObject::connect(&reader, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages.push_back(box->text().toStdString());
                box->accept();
            }
        });
        reader.start(10ms);
    }
    ~Map() override { delete window; }

    void open(const MapWindow& declaration) { window = &showMap(declaration); }
    void pressButton() { window->findChild<QPushButton*>("cmdMostrar")->click(); }
    QWebEngineView* view() { return window->findChild<QWebEngineView*>(); }

    // A failed ASSERT leaves just this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE. The
    // listener is destroyed before the flag and cuts the connection, so a later load cannot write
    // to a variable that is gone.
    void showPage() {
        pressButton();
        ASSERT_TRUE(view());
        bool loaded = false;
        const QObject listener;
        QObject::connect(view(), &QWebEngineView::loadFinished, &listener, [&] { loaded = true; });
        ASSERT_TRUE(waitUntil([&] { return loaded; }, 60s));
    }

    std::string evaluate(const QString& script) {
        // Shared with the callback, which may still come after the wait has been given up.
        const auto result = std::make_shared<std::optional<std::string>>();
        view()->page()->runJavaScript(
            script, [=](const QVariant& value) { *result = value.toString().toStdString(); });
        waitUntil([&] { return result->has_value(); }, 60s);
        return result->value_or("no answer");
    }

    void click(QPoint at) {
        // The engine drops clicks until it has drawn the page.
        evaluate("requestAnimationFrame(() => requestAnimationFrame(() => window.drawn = true))");
        // The flag is set in the second of two nested animation frames, when the first has been
        // through drawing. The click goes to the focus proxy, the child widget that takes the
        // page's input.
        for (int tries = 0; tries < 600 && evaluate("window.drawn") != "true"; ++tries)
            QTest::qWait(50);
        QTest::mouseClick(view()->focusProxy(), Qt::LeftButton, {}, at);
    }

    support::TemporaryFolder folder;
    support::WebServices server;
    QPointer<MiForm> window;
    std::vector<std::string> messages;
    QTimer reader;
};

TEST_F(Map, ShowsThePointAndLogsEachClick) {
    open(logging);
    EXPECT_EQ(window->size(), QSize(475, 365));
    EXPECT_EQ(window->findChild<QComboBox*>("cboDescrip")->currentText(), QString(60, 'x'));
    window->resize(625, 465);
    ASSERT_NO_FATAL_FAILURE(showPage());
    EXPECT_THAT(server.requests(), ElementsAre("/maps?file=api&v=2&key=" + server.service().key));
    EXPECT_EQ(evaluate("mapCalls.join()"),
              "map 600x" + std::to_string(view()->height()) +
                  ",GLargeMapControl,GMapTypeControl,GOverviewMapControl,centre 41.5 -83.25 zoom 20,street");

    // The test map counts 0.001 degrees for a pixel, starting from the given centre: a click at
    // 100, 50 gives 41.5 - 0.05 = 41.45 and -83.25 + 0.1 = -83.15. The second click waits for the
    // first line, so the order in the log is certain.
    for (const int clicks : {1, 2}) {
        click({100 * clicks, 50});
        ASSERT_TRUE(
            waitUntil([&] { return std::ranges::count(support::readFile(logFile), '\n') == clicks; }, 60s));
    }
    EXPECT_THAT(support::readFile(logFile),
                testing::MatchesRegex(".*GMT.* \\.{6}Latitude=41.45 Longitude=-83.15\n"
                                      ".*GMT.* \\.{6}Latitude=41.45 Longitude=-83.05\n"));
    EXPECT_THAT(messages, ElementsAre("Coordinates at the clicked map point:.....Latitude=41.45,"
                                      "Longitude=-83.15......registered in testfile.txt",
                                      HasSubstr("-83.05")));

    const QPointer earlier = window;
    open(logging);
    EXPECT_EQ(support::readFile(logFile), "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return earlier.isNull(); }));
}

TEST_F(Map, ReportsALogThatHasGoneAndDoesNotCreateIt) {
    open(logging);
    ASSERT_TRUE(std::filesystem::remove(logFile));
    ASSERT_NO_FATAL_FAILURE(showPage());
    click({10, 10});
    std::string text;
    for (int tries = 0; tries < 600 && text.empty(); ++tries, QTest::qWait(50))
        text = evaluate("document.body.innerText");
    EXPECT_THAT(text, testing::MatchesRegex("Error:\nNumber:[1-9][0-9]*\nDescription:.+"));
    EXPECT_FALSE(std::filesystem::exists(logFile));
}

TEST_F(Map, WithoutALogKeepsItsSizeAndWritesOnlyThePage) {
    open(plain);
    window->resize(700, 500);
    ASSERT_NO_FATAL_FAILURE(showPage());
    // The second press loads the page anew, and the map still has 450 by 300 although the window
    // was enlarged.
    ASSERT_NO_FATAL_FAILURE(showPage());
    EXPECT_THAT(evaluate("mapCalls.join()"),
                testing::MatchesRegex("map 450x300,.*centre 0 0 zoom 14,street,marker 0 0"));
    EXPECT_EQ(evaluate("typeof appendToLog"), "undefined");
    EXPECT_FALSE(std::filesystem::exists("drive_c"));
    EXPECT_THAT(support::readFile("MiHtml.htm"), HasSubstr("\"0.000000\""));
}

TEST_F(Map, SettingsCannotChangeThePage) {
    // Unencoded, the quote would end the attribute and the tags would start a script that sets
    // hit. The percent sign is encoded too, so the closing %2 arrives as %252.
    support::writeFile(servicesFile, server.settings() + "[map]\nkey=\"></script><script>hit=1</script>%2");
    open(plain);
    ASSERT_NO_FATAL_FAILURE(showPage());
    EXPECT_EQ(evaluate("typeof hit"), "undefined");
    EXPECT_THAT(server.requests(), ElementsAre(testing::EndsWith("%3C%2Fscript%3E%252")));
}

TEST_F(Map, SaysWhyThereIsNoMap) {
    open(plain);
    support::writeFile(servicesFile, servicesTemplate());
    pressButton();
    support::writeFile(servicesFile, "[map]\nhost=127.0.0.1:1");
    // A folder with the page's name keeps the file from being written. The settings are read again
    // at each press, so the same window meets first the missing host and then this obstacle.
    std::filesystem::create_directory("MiHtml.htm");
    pressButton();
    EXPECT_THAT(messages,
                ElementsAre(HasSubstr("not set. Enter it under [map]"), HasSubstr("cannot be written")));

    std::filesystem::remove("MiHtml.htm");
    ASSERT_NO_FATAL_FAILURE(showPage());
    EXPECT_THAT(evaluate("document.body.innerText"), HasSubstr("The map could not be loaded"));
}

TEST_F(Map, CanBeUsedBesideTheModalFormThatOpenedIt) {
    QDialog form;
    form.setModal(true);
    form.show();
    support::writeFile(servicesFile);
    open(plain);
    // The click goes through the native window, where a modal form would block it; calling click
    // on the button would bypass that check.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      window->findChild<QPushButton*>()->geometry().center());
    EXPECT_THAT(messages, ElementsAre(HasSubstr("not set")));
}

} // namespace
} // namespace geo
