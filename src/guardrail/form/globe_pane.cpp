/*
 * Shows a globe at the beginning point of the current guardrail and saves pictures of it. start()
 * reads the latitude and longitude at the moment of the call and hands over an owned globe.
 * display() keeps that globe in ge_, while saveImage() uses one of its own and drops it on return.
 * quit() and resizeEvent() touch only ge_, and pass over it while it is null.
 */
#include "guardrail/form/globe_pane.hpp"

#include "platform/forms/desktop/desktop.hpp"

#include <QRandomGenerator>

using namespace std::chrono_literals;

namespace guardrail {
namespace {

constexpr int leastSide = 260;
/// The globe's view is a square, by so much less than its pane is high.
constexpr int footroom = 30;

/// An underscore and nine letters or digits.
std::string uniqueName() {
    constexpr std::string_view characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string name = "_";
    // bounded() excludes its upper limit, so 36 characters give an index from 0 to 35. The name is
    // random and not compared with the folder; saveImage() asks before it overwrites.
    while (name.size() < 10)
        name += characters[QRandomGenerator::global()->bounded(int(characters.size()))];
    return name;
}

} // namespace

GlobePane::GlobePane(forms::Form& form) : form_(form) {
    setObjectName("picture");
    setAttribute(Qt::WA_StyledBackground);
    setMinimumSize(leastSide, leastSide + footroom);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

std::unique_ptr<geo::Globe> GlobePane::start() {
    const tables::Workspace& workspace = form_.workspace();
    std::unique_ptr<geo::Globe> globe = geo::startGlobe(*this);
    globe->SetCameraParams({
        .focus = {workspace.number("guard.latitude"), workspace.number("guard.longitude")},
        .altitude = 300,
        .altitudeMode = 2,
        .range = 245,
        .tilt = 30,
        .azimuth = 0,
        .speed = 0.5,
    });
    return globe;
}

void GlobePane::display() {
    // The new globe is started before the assignment destroys the one displayed so far.
    ge_ = start();
}

void GlobePane::saveImage() {
    // A globe of its own: the one displayed may still look at another guardrail.
    const std::unique_ptr<geo::Globe> globe = start();
    // The globe has only just been started, so this pause gives its imagery time to stream in
    // before the shot.
    form_.desktop().waitForKey(4s);
    forms::Prompts& prompts = form_.prompts();
    prompts.print(std::to_string(globe->streamingProgressPercentage()));

    const std::string cfi = form_.workspace().text("cfi");
    const std::string file = prompts.chooseFile({
        .title = "Save Image?",
        .kind = "Pictures",
        .extensions = "jpg",
        .proposed = cfi + uniqueName() + ".jpg",
        .prompt = "Save Image?",
        .mustExist = false,
    });
    // The empty name is tested first, so a choice without a file never reaches the disk, and the
    // question is put only for a file that exists. Returning here leaves the record's picture as
    // it was.
    if (file.empty() || (tables::fileExists(file) && !prompts.confirm(file + " exists. Overwrite it?")))
        return;
    globe->SaveScreenShot(tables::resolvePath(file), 100);
    prompts.alert("A Screen Shot of this location was saved to: " + cfi + "\n" + file,
                  forms::Icon::Information, "Saved Google Earth Image");
    // The record keeps the name as chosen, while the shot went to the resolved path.
    form_.workspace().set("guard.gpspic", file);
}

void GlobePane::quit() {
    // The move leaves ge_ null before the globe is told to quit, so a second call finds nothing to
    // do.
    if (const std::unique_ptr<geo::Globe> globe = std::move(ge_))
        globe->QuitApplication();
}

void GlobePane::resizeEvent(QResizeEvent*) {
    // A pane 400 wide may become 430 high at most, which keeps the view square.
    setMaximumHeight(width() + footroom);
    if (ge_)
        ge_->resizege();
}

} // namespace guardrail
