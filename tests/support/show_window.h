// showActive: shows a test window at a given size and waits until it is the active window,
// so that keys sent to it go through the key router as real input does.
#pragma once

#include <QSize>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace palvik::test {

inline void showActive(QWidget &window, QSize size = {400, 300}) {
    window.resize(size);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

} // namespace palvik::test
