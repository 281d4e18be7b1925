// Focus: the tracker gives focus back on presses, focus-aware containers, the geometric
// search and tab-order moves inside focus areas, delayed requests and the focus exclusion.
#include "core/focus/exclude_focus_cubit.h"
#include "core/focus/focus_search.h"
#include "core/focus/focus_tracker.h"
#include "core/focus/global_focus_aware_widget.h"
#include "core/focus/global_focus_scope_area.h"
#include "support/fake_time_source.h"
#include "support/show_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

void clickAt(QWidget *w) {
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {},
                      w->mapTo(w->window(), w->rect().center()));
}

} // namespace

TEST(FocusTracker, PressesKeepFocusUnlessTheyLandOnAFocusableWidget) {
    FocusTracker::instance().init();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit(&window);
    auto *second = new QLineEdit(&window);
    auto *empty = new QLabel(QStringLiteral("nothing here"), &window);
    layout->addWidget(first);
    layout->addWidget(empty);
    layout->addWidget(second);
    showActive(window);

    first->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return FocusTracker::instance().stored() == first; }));
    clickAt(empty);
    EXPECT_EQ(QApplication::focusWidget(), first);
    clickAt(second);
    EXPECT_EQ(QApplication::focusWidget(), second);

    // With nothing focused, a press changes nothing.
    second->clearFocus();
    EXPECT_EQ(FocusTracker::instance().stored(), nullptr);
    clickAt(empty);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST(GlobalFocusAwareWidget, ReportsEnteringAndLeavingOnce) {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *area = new GlobalFocusAwareWidget(&window);
    auto *inner = new QVBoxLayout(area);
    auto *a = new QLineEdit(area);
    auto *b = new QLineEdit(area);
    inner->addWidget(a);
    inner->addWidget(b);
    auto *outside = new QLineEdit(&window);
    layout->addWidget(area);
    layout->addWidget(outside);
    showActive(window);
    outside->setFocus();

    QList<bool> calls;
    int rebuilds = 0;
    area->setOnFocusChange([&](bool f) { calls << f; });
    QObject::connect(area, &GlobalFocusAwareWidget::focusInsideChanged, [&] { ++rebuilds; });
    a->setFocus();
    b->setFocus();
    EXPECT_EQ(calls, QList<bool>{true});
    EXPECT_EQ(rebuilds, 1);
    EXPECT_TRUE(area->hasFocusInside());
    outside->setFocus();
    EXPECT_EQ(calls, (QList<bool>{true, false}));
}

namespace {

// A 3 x 3 grid of fields; the middle of the bottom row is missing and the middle one is wide.
struct Grid {
    QWidget window;
    GlobalFocusScopeArea *area = new GlobalFocusScopeArea(&window);
    QLineEdit *cell[3][3] = {};
    QLineEdit *outside = new QLineEdit(&window);

    Grid() {
        auto *outer = new QVBoxLayout(&window);
        auto *grid = new QGridLayout(area);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                if (r == 2 && c == 1) continue;
                cell[r][c] = new QLineEdit(area);
                cell[r][c]->setObjectName(QStringLiteral("r%1c%2").arg(r).arg(c));
                grid->addWidget(cell[r][c], r, c);
            }
        }
        outer->addWidget(area);
        outer->addWidget(outside);
        showActive(window);
    }
};

QString nameOf(QWidget *w) { return w ? w->objectName() : QStringLiteral("none"); }

} // namespace

TEST(FocusSearch, FindsTheNearestStopInEachDirection) {
    Grid g;
    struct Case {
        int r, c;
        FocusDirection d;
        const char *expected;
    } cases[] = {
        {0, 0, FocusDirection::down, "r1c0"},
        {0, 0, FocusDirection::right, "r0c1"},
        {1, 1, FocusDirection::up, "r0c1"},
        {1, 1, FocusDirection::left, "r1c0"},
        {0, 2, FocusDirection::right, "none"},
        {0, 0, FocusDirection::up, "none"},
        // Nothing straight below the middle: the nearest stop down by distance.
        {1, 1, FocusDirection::down, "r2c0"},
        {2, 2, FocusDirection::left, "r2c0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(nameOf(g.cell[c.r][c.c]).toStdString() + " " + std::to_string(int(c.d)));
        EXPECT_EQ(nameOf(nearestFocusStop(g.cell[c.r][c.c], c.d, g.area)), QString::fromUtf8(c.expected));
    }
    // The field outside the area is never a stop of it.
    EXPECT_EQ(nameOf(nearestFocusStop(g.cell[2][0], FocusDirection::down, g.area)), QStringLiteral("none"));
}

TEST(FocusSearch, MovesFocusDownRightAndOnInOrderWithinTheArea) {
    Grid g;
    g.cell[0][0]->setFocus();
    GlobalFocusScopeArea::downRightFocus(g.cell[0][0]);
    EXPECT_EQ(QApplication::focusWidget(), g.cell[1][1]);

    g.cell[2][0]->setFocus();
    GlobalFocusScopeArea::nextFocus(g.cell[2][0]);
    EXPECT_EQ(QApplication::focusWidget(), g.cell[2][2]);
    GlobalFocusScopeArea::nextFocus(g.cell[2][2]);
    EXPECT_EQ(QApplication::focusWidget(), g.cell[0][0]); // wraps inside the area

    g.cell[2][2]->setEnabled(false);
    g.cell[2][0]->setFocus();
    EXPECT_TRUE(moveFocusInOrder(g.cell[2][0]));
    EXPECT_EQ(QApplication::focusWidget(), g.cell[0][0]);
    EXPECT_TRUE(moveFocusInOrder(g.cell[0][0], false));
    EXPECT_EQ(QApplication::focusWidget(), g.cell[2][0]);
}

TEST(FocusSearch, DelayedRequestWaitsTwentyMillisecondsAndDropsGoneWidgets) {
    FakeTimeSource clock;
    Grid g;
    g.cell[0][0]->setFocus();
    requestFocusDelayed(g.cell[1][0]);
    clock.advance(19);
    EXPECT_EQ(QApplication::focusWidget(), g.cell[0][0]);
    clock.advance(1);
    EXPECT_EQ(QApplication::focusWidget(), g.cell[1][0]);

    auto *gone = new QLineEdit(g.area);
    requestFocusDelayed(gone, 200);
    delete gone;
    clock.advance(200);
    EXPECT_EQ(QApplication::focusWidget(), g.cell[1][0]);
}

TEST(ExcludeFocusCubit, ExcludesAndIncludesFromAnyWidgetBelowIt) {
    QWidget root;
    auto *cubit = new ExcludeFocusCubit(&root);
    auto *page = new QWidget(&root);
    auto *field = new QLineEdit(page);
    excludeFocus(field);
    EXPECT_TRUE(cubit->state().excludeFocus);
    EXPECT_FALSE(cubit->state().skipRefocus);
    includeFocus(field);
    EXPECT_FALSE(cubit->state().excludeFocus);
    EXPECT_TRUE(cubit->state().skipRefocus);
    EXPECT_EQ(cubit->state().refocus, nullptr);
    QWidget elsewhere;
    excludeFocus(&elsewhere); // no holder: nothing happens
    EXPECT_FALSE(cubit->state().excludeFocus);
}
