// The main window as the host opens it.
#include "main.h"
#include "support/screenshot.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(MainWindow, OpensWithTheProductNameAndTheTillSize) {
    auto window = palvik::createMainWindow();
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Palvik"));
    EXPECT_GE(window->minimumWidth(), 1280);
    EXPECT_GE(window->minimumHeight(), 720);
    EXPECT_EQ(window->size(), QSize(1280, 960));
    palvik::test::saveScreenshot(window.get());
}
