// The shared main of every test executable: a fixed time zone, the program's event loop and a
// QApplication on the offscreen platform.
#include "core/event_dispatcher_choice.h"
#include <QApplication>
#include <gtest/gtest.h>
#include <time.h>

int main(int argc, char **argv) {
    // Local-date and daylight-saving cases are written for this zone; set before anything reads
    // the zone, so a plain ctest in any shell runs them the same.
    qputenv("TZ", "Europe/Oslo");
    tzset();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    palvik::chooseEventDispatcher();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
