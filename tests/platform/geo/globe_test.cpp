/*
 * Starts a globe inside a form, saves pictures of two camera positions and checks that they
 * differ, then quits it and expects further saving to throw.
 */
#include "platform/geo/error.hpp"
#include "platform/geo/maps/globe.hpp"
#include "support/files/folder.hpp"

#include <QWidget>

#include <gmock/gmock.h>

namespace geo {
namespace {

TEST(Globe, FollowsItsHostAndSavesWhatTheCameraSees) {
    const support::TemporaryFolder folder;
    QWidget form;
    const auto globe = startGlobe(form);
    form.resize(600, 430);
    globe->resizege();

    const auto shotOf = [&](Position focus) {
        globe->SetCameraParams({focus, 300, 2, 245, 30, 0, 0.5});
        globe->SaveScreenShot("shot.jpg", 100);
        return QImage("shot.jpg", "JPEG");
    };
    const QImage shot = shotOf({41.5, -83.25});
    EXPECT_EQ(shot.size(), QSize(400, 400));
    // The comparison leaves out the lowest 100 rows, so that a caption which changes with the
    // position cannot pass for a different view.
    const QRect aboveCaption(0, 0, 400, 300);
    EXPECT_NE(shot.copy(aboveCaption), shotOf({90, 180}).copy(aboveCaption));
    EXPECT_THROW(globe->SaveScreenShot("no folder/shot.jpg", 100), Error);

    globe->QuitApplication();
    EXPECT_TRUE(form.children().isEmpty());
    EXPECT_THROW(globe->SaveScreenShot("shot.jpg", 100), Error);
}

} // namespace
} // namespace geo
