// The window every kit test shares: the root layers as the main window has them (banners bind
// once per process), a page with a field, and helpers for clicks and keys sent to the window.
#pragma once

#include "core/ui/kit_animations.h"
#include "support/fake_time_source.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPoint>
#include <QWidget>
#include <gtest/gtest.h>

namespace palvik {
class GlobalLoadingOverlayWidget;
class RouteHost;
} // namespace palvik

namespace palvik::test {

struct RootWindow {
    QMainWindow *window;
    GlobalLoadingOverlayWidget *overlay;
    RouteHost *host;
    QLineEdit *pageField;
};

// Created on first use; later calls give the same window.
RootWindow &rootWindow();

// Resets the shared window: no routes, overlay hidden, focus on the page's field.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    RootWindow &root = rootWindow();
};

// Animations run at their real durations on a fake clock for the scope's lifetime.
struct RealDurations {
    RealDurations() { KitAnimations::setDurationScale(1); }
    ~RealDurations() { KitAnimations::setDurationScale(0); }
    FakeTimeSource clock;
};

// A left click at a point of widget, sent to its window.
void clickAt(QWidget *widget, QPoint pos);
inline void click(QWidget *widget) { clickAt(widget, widget->rect().center()); }
// A key tap sent to the focus window.
void tap(Qt::Key key, Qt::KeyboardModifiers mods = {}, const QString &text = {});
// Runs queued work (route completions, deleteLater).
void settle();

} // namespace palvik::test
