// Popovers, field strips, fading page routes and the progress line.
#include "core/ui/global_fade_transition_page_route.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/global_popover.h"
#include "core/ui/global_progress_line_widget.h"
#include "core/ui/kit_animations.h"
#include "support/fake_time_source.h"
#include "support/run_task.h"
#include "support/screenshot.h"
#include "ui_fixture.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace palvik;
using namespace palvik::test;

namespace {

class FloatingContentTest : public UiTest {};

TEST_F(FloatingContentTest, APopoverOpensBesideItsAnchorAndAClickOutsideGivesNone) {
    QWidget *anchor = root.pageField;
    auto task = GlobalPopover::show<int>(anchor, [](QWidget *popover) {
        return new QLabel(QStringLiteral("Sort by date"), popover);
    });
    settle();
    Route *route = root.host->topRoute();
    ASSERT_NE(route, nullptr);
    QWidget *popover = route->content();
    const QRect anchorRect(anchor->mapTo(root.host, QPoint()), anchor->size());
    EXPECT_GE(popover->width(), GlobalPopover::minimumWidth);
    EXPECT_GT(popover->geometry().top(), anchorRect.bottom());
    saveScreenshot(root.window, QStringLiteral("popover"));
    clickAt(root.host, {root.host->width() - 10, root.host->height() - 10});
    EXPECT_EQ(runTask(std::move(task)), std::nullopt);
}

TEST_F(FloatingContentTest, EscapeDismissesAPopoverAlsoWithoutAFieldInside) {
    auto task = GlobalPopover::show<int>(root.pageField, [](QWidget *popover) {
        return new QLabel(QStringLiteral("Week 2"), popover);
    });
    settle();
    Route *route = root.host->topRoute();
    ASSERT_NE(route, nullptr);
    // The frame holds the focus itself, so the key reaches it.
    EXPECT_TRUE(route->content()->hasFocus());
    tap(Qt::Key_Escape);
    EXPECT_EQ(runTask(std::move(task)), std::nullopt);
    EXPECT_EQ(root.host->topRoute(), nullptr);
}

TEST_F(FloatingContentTest, APopoverClosedByItsContentGivesItsValue) {
    QPushButton *button = nullptr;
    auto task = GlobalPopover::show<QString>(root.pageField, [&button](QWidget *popover) {
        button = new QPushButton(QStringLiteral("Newest"), popover);
        QObject::connect(button, &QPushButton::clicked, button,
                         [b = button] { Route::of(b)->pop(QStringLiteral("newest")); });
        return button;
    });
    settle();
    click(button);
    EXPECT_EQ(runTask(std::move(task)), QStringLiteral("newest"));
}

TEST(GlobalPopoverPlacement, OpensOnTheAskedSideInsideTheArea) {
    const QRect area(0, 0, 1000, 800);
    const QRect anchor(400, 300, 100, 40);
    const QSize size(220, 100);
    EXPECT_EQ(GlobalPopover::placeBeside(anchor, size, PopoverDirection::bottom, area).top(), 344);
    EXPECT_EQ(GlobalPopover::placeBeside(anchor, size, PopoverDirection::top, area).bottom(), 295);
    EXPECT_EQ(GlobalPopover::placeBeside(anchor, size, PopoverDirection::left, area).right(), 395);
    EXPECT_EQ(GlobalPopover::placeBeside(anchor, size, PopoverDirection::right, area).left(), 504);
    // Near the right edge it is pushed back inside.
    EXPECT_EQ(GlobalPopover::placeBeside(QRect(950, 300, 40, 40), size, PopoverDirection::bottom, area).right(), 999);
}

TEST_F(FloatingContentTest, StripsAreAsWideAsTheFieldUnderItOrFortyAboveNearTheBottom) {
    auto *page = root.host->page();
    auto *near = new QLineEdit(page);
    auto *far = new QLineEdit(page);
    const int windowBottom = root.window->height();
    const QPoint hostOrigin = root.host->mapTo(root.window, QPoint());
    // near: its bottom 30 above the window's bottom; far: well above.
    near->setGeometry(100, windowBottom - hostOrigin.y() - 30 - 28, 260, 28);
    far->setGeometry(500, 200, 300, 28);
    near->show();
    far->show();
    settle();

    auto *nearStrip = globalFieldErrorOverlayEntry(near, QStringLiteral("The field is required."));
    auto *farStrip = globalFieldErrorOverlayEntry(far, QStringLiteral("Invalid amount"));
    root.host->insertOverlayEntry(nearStrip);
    root.host->insertOverlayEntry(farStrip);
    settle();
    EXPECT_TRUE(nearStrip->isAbove());
    EXPECT_FALSE(farStrip->isAbove());
    EXPECT_EQ(nearStrip->geometry().top(), near->geometry().top() - 40);
    EXPECT_EQ(nearStrip->width(), near->width());
    EXPECT_EQ(farStrip->geometry().top(), far->geometry().bottom() + 1);
    EXPECT_EQ(farStrip->geometry().left(), far->geometry().left());
    EXPECT_EQ(farStrip->width(), far->width());
    saveScreenshot(root.window, QStringLiteral("field_strips"));

    // It follows the field, keeps its side, and hides with it.
    far->move(520, 600);
    settle();
    EXPECT_EQ(farStrip->geometry().topLeft(), QPoint(520, 628));
    EXPECT_FALSE(farStrip->isAbove());
    far->hide();
    settle();
    EXPECT_FALSE(farStrip->isVisible());
    // It goes with its field.
    QPointer<GlobalOverlayEntry> gone(farStrip);
    delete far;
    settle();
    EXPECT_TRUE(gone.isNull());
    delete nearStrip;
    delete near;
}

TEST_F(FloatingContentTest, APageFadesInAndOutOver200Milliseconds) {
    RealDurations durations;
    auto opacity = [](Route *route) {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(route->graphicsEffect());
        return effect ? effect->opacity() : 1.0;
    };
    auto *stack = new FadePageStack;
    stack->setFixedSize(600, 400);
    root.host->push(stack);
    Route *first = stack->showPage(new QLabel(QStringLiteral("Step 1")), QStringLiteral("step1"));
    EXPECT_EQ(first->geometry(), stack->rect());
    EXPECT_DOUBLE_EQ(opacity(first), 0.0);
    durations.clock.advance(100);
    EXPECT_NEAR(opacity(first), 0.5, 0.1);
    durations.clock.advance(100);
    EXPECT_DOUBLE_EQ(opacity(first), 1.0);

    QStringList reported;
    QObject::connect(stack, &RouteHost::routeRemoved, stack, [&](const QString &n) { reported << n; });
    QObject::connect(stack, &RouteHost::routePopped, stack, [&](const QString &n) { reported << n; });
    QPointer<Route> old(first);
    Route *second = stack->showPage(new QLabel(QStringLiteral("Step 2")), QStringLiteral("step2"));
    EXPECT_EQ(stack->routes(), QList<Route *>{second});
    durations.clock.advance(100);
    ASSERT_FALSE(old.isNull());
    EXPECT_NEAR(opacity(old), 0.5, 0.1);
    EXPECT_NEAR(opacity(second), 0.5, 0.1);
    durations.clock.advance(120);
    settle();
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(reported.isEmpty());

    QPointer<Route> last(second);
    second->pop(0);
    durations.clock.advance(100);
    ASSERT_FALSE(last.isNull());
    EXPECT_NEAR(opacity(last), 0.5, 0.1);
    durations.clock.advance(120);
    settle();
    EXPECT_TRUE(last.isNull());
    EXPECT_EQ(reported, QStringList{QStringLiteral("step2")});
}

TEST(GlobalProgressLine, FillsItsShareAndGrowsOver300Milliseconds) {
    RealDurations durations;
    QWidget frame;
    frame.resize(400, 40);
    auto *line = new GlobalProgressLineWidget(0.5, &frame);
    line->setGeometry(0, 18, 400, 4);
    frame.show();
    EXPECT_EQ(line->height(), 4);
    EXPECT_DOUBLE_EQ(line->barWidth(), 200.0);
    saveScreenshot(&frame, QStringLiteral("progress_line_half"));
    line->setProgress(1.0);
    durations.clock.advance(150);
    EXPECT_NEAR(line->barWidth(), 300.0, 15.0);
    durations.clock.advance(150);
    EXPECT_DOUBLE_EQ(line->barWidth(), 400.0);
}

} // namespace
