// Scroll shadows, size reports, keep-place hiding, the keyboard-inset slide, the future builder,
// and screenshots of the shadows, a focus border, the dividers and the login background.
#include "core/ui/global_border_when_focused_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_future_builder_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/global_slide_transition_widget.h"
#include "core/ui/global_widget_size_callback.h"
#include "core/ui/keyboard_inset.h"
#include "core/time_source.h"
#include "support/key_input.h"
#include "support/screenshot.h"
#include "support/show_window.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

using namespace palvik;
using namespace palvik::test;

namespace {

QWidget *tallContent(int height) {
    auto *content = new QWidget;
    content->setMinimumHeight(height);
    auto *layout = new QVBoxLayout(content);
    for (int i = 0; i < 5; ++i) layout->addWidget(new QLabel(QStringLiteral("Line %1").arg(i + 1)));
    layout->addStretch();
    return content;
}

// A window of 300 x 200 showing one scroll view with shadows.
struct ScrollWindow {
    QWidget window;
    GlobalSingleChildScrollViewWidget *view;

    explicit ScrollWindow(int contentHeight)
        : view(new GlobalSingleChildScrollViewWidget(tallContent(contentHeight), {.showShadows = true})) {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        window.resize(300, 200);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        settle();
    }
    GlobalScrollShadowWidget *shadows() const { return view->shadows(); }
    QScrollBar *bar() const { return view->scrollArea()->verticalScrollBar(); }
};

TEST(ScrollShadow, ShowsAShadowOnlyWhereMoreContentLies) {
    {
        ScrollWindow fits(100);
        EXPECT_EQ(fits.shadows()->startShadowOpacity(), 0.0);
        EXPECT_EQ(fits.shadows()->endShadowOpacity(), 0.0);
    }
    ScrollWindow tall(2000);
    ASSERT_EQ(tall.shadows()->axis(), Qt::Vertical);
    EXPECT_EQ(tall.shadows()->startShadowOpacity(), 0.0) << "at the top only the bottom one shows";
    EXPECT_EQ(tall.shadows()->endShadowOpacity(), 1.0);
    saveScreenshot(&tall.window, QStringLiteral("scroll_shadow_top"));
    tall.bar()->setValue(tall.bar()->maximum() / 2);
    EXPECT_EQ(tall.shadows()->startShadowOpacity(), 1.0);
    EXPECT_EQ(tall.shadows()->endShadowOpacity(), 1.0);
    saveScreenshot(&tall.window, QStringLiteral("scroll_shadow_middle"));
    tall.bar()->setValue(tall.bar()->maximum());
    EXPECT_EQ(tall.shadows()->startShadowOpacity(), 1.0);
    EXPECT_EQ(tall.shadows()->endShadowOpacity(), 0.0);
}

TEST(ScrollShadow, TheFirstReportFadesTheEndShadowInOver250Milliseconds) {
    RealDurations durations;
    ScrollWindow tall(2000);
    EXPECT_EQ(tall.shadows()->endShadowOpacity(), 0.0);
    durations.clock.advance(125);
    const double half = tall.shadows()->endShadowOpacity();
    EXPECT_GT(half, 0.2); // ease-in: about a third at half time
    EXPECT_LT(half, 0.45);
    durations.clock.advance(125);
    EXPECT_EQ(tall.shadows()->endShadowOpacity(), 1.0);
    EXPECT_EQ(tall.shadows()->startShadowOpacity(), 0.0);
}

TEST(WidgetSizeCallback, ReportsEachNewSizeOnce) {
    QWidget window;
    std::vector<QSize> reports;
    auto *child = new QLabel(QStringLiteral("Total"));
    auto *wrapper = new GlobalWidgetSizeCallback([&](QSize s) { reports.push_back(s); }, child);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wrapper);
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    settle();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], child->size());
    for (int i = 0; i < 5; ++i) {
        child->updateGeometry(); // laid out again at the same size
        child->setText(QStringLiteral("Total"));
        settle();
    }
    EXPECT_EQ(reports.size(), 1u);
    window.resize(240, 100);
    window.resize(260, 100);
    settle();
    ASSERT_EQ(reports.size(), 2u) << "two resizes in one round are one report";
    EXPECT_EQ(reports[1].width(), 260);
}

TEST(VisibilityWidget, AHiddenFieldKeepsItsPlaceAndWhatWasTyped) {
    QWidget window;
    auto *field = new QLineEdit;
    auto *hideable = new GlobalVisibilityWidget(true, field);
    auto *below = new QLabel(QStringLiteral("Below"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(hideable);
    layout->addWidget(below);
    layout->addStretch();
    showActive(window);
    field->setFocus();
    typeText(window.windowHandle(), QStringLiteral("abc 12"));
    const QPoint belowAt = below->pos();
    hideable->setChildVisible(false);
    settle();
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(below->pos(), belowAt);
    hideable->setChildVisible(true);
    settle();
    EXPECT_EQ(field->text(), QStringLiteral("abc 12"));
}

class SettableInset final : public KeyboardInsetProvider {
public:
    int inset = 0;
    int bottomInset(const QWidget *) const override { return inset; }
};

TEST(BottomInsetSlide, SlidesOnlyAboveAHundredPixels) {
    SettableInset keyboard;
    KeyboardInsetProvider::install(&keyboard);
    QWidget window;
    auto *form = new QLabel(QStringLiteral("Login"));
    form->setFixedSize(200, 100);
    auto *slide = new GlobalBottomInsetSlideWidget(form, QPointF(0, -0.25));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(slide);
    window.resize(300, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    settle();
    const QPoint rest = form->pos();
    for (const auto &[inset, moved] : {std::pair{100, false}, {101, true}, {40, false}}) {
        SCOPED_TRACE(inset);
        keyboard.inset = inset;
        KeyboardInsetProvider::notifyChanged();
        EXPECT_EQ(slide->isSlid(), moved);
        EXPECT_EQ(form->pos(), moved ? rest - QPoint(0, 25) : rest);
    }
    KeyboardInsetProvider::install(nullptr);
}

// A task that ends with what the test sets once the fake clock moves.
QCoro::Task<std::optional<int>> later(std::function<std::optional<int>()> outcome) {
    co_await delay(10);
    co_return outcome();
}

TEST(FutureBuilder, ShowsProgressUntilAValueAndAnErrorOnlyWithItsBuilder) {
    struct Case {
        const char *name;
        std::function<std::optional<int>()> outcome;
        bool withErrorBuilder;
        QString shownAfter;
    };
    const Case cases[] = {
        {"value", [] { return std::optional<int>(7); }, false, QStringLiteral("value 7")},
        {"no value", [] { return std::optional<int>(); }, true, QStringLiteral("progress")},
        {"failure without error builder", []() -> std::optional<int> { throw std::runtime_error("x"); }, false,
         QStringLiteral("progress")},
        {"failure with error builder", []() -> std::optional<int> { throw std::runtime_error("x"); }, true,
         QStringLiteral("error")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeTimeSource clock;
        auto label = [](QString text) { return new QLabel(std::move(text)); };
        GlobalFutureBuilderWidget<std::optional<int>>::ErrorBuilder error;
        if (c.withErrorBuilder) error = [&](std::exception_ptr) { return label(QStringLiteral("error")); };
        GlobalFutureBuilderWidget<std::optional<int>> builder(
            later(c.outcome), [&] { return label(QStringLiteral("progress")); },
            [&](const std::optional<int> &v) { return label(QStringLiteral("value %1").arg(*v)); }, error);
        EXPECT_EQ(qobject_cast<QLabel *>(builder.content())->text(), QStringLiteral("progress"));
        clock.advance(10);
        settle();
        EXPECT_EQ(qobject_cast<QLabel *>(builder.content())->text(), c.shownAfter);
    }
}

TEST(KitScreenshots, FocusBorderDividersAndLoginBackground) {
    GlobalBackgroundWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit(QStringLiteral("Focused"));
    auto *border = new GlobalBorderWhenFocusedWidget(field, field);
    layout->addWidget(border);
    layout->addWidget(new GlobalHDividerWidget({.inset = 8}));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Left")));
    auto *vertical = new GlobalVDividerWidget({.thickness = 2, .height = 40});
    row->addWidget(vertical);
    row->addWidget(new QLabel(QStringLiteral("Right")));
    layout->addLayout(row);
    layout->addStretch();
    showActive(window, {400, 240});
    field->setFocus();
    settle();
    EXPECT_TRUE(border->hasPrimaryFocus());
    EXPECT_EQ(vertical->size(), QSize(2, 40));
    saveScreenshot(&window, QStringLiteral("focus_border_dividers_background"));
}

} // namespace
