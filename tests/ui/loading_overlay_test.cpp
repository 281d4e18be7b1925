// The loading overlay: its counter, the keys and clicks it stops over dialogs, the scope guard,
// the hooks it installs, and that banners stay above it.
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/global_working_widget.h"
#include "data/models/enums/async_status_x.h"
#include "support/run_task.h"
#include "support/screenshot.h"
#include "ui_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

using namespace palvik;
using namespace palvik::test;

namespace {

struct CounterCase {
    const char *name;
    bool initiallyShowing;
    std::function<void(GlobalLoadingOverlayWidget &)> steps;
    bool showing;
    int counter;
    QString text;
};

TEST(GlobalLoadingOverlay, CountsShowsAndHidesExactly) {
    const std::vector<CounterCase> cases = {
        {"show, show, hide", false, [](auto &o) { o.show(); o.show(); o.hide(); }, false, 0, {}},
        {"hide without show", false, [](auto &o) { o.hide(); }, false, 0, {}},
        {"show a, show b", false, [](auto &o) { o.show(QStringLiteral("a")); o.show(QStringLiteral("b")); }, true, 1,
         QStringLiteral("a")},
        {"show, hide, hide, show b", false, [](auto &o) { o.show(); o.hide(); o.hide(); o.show(QStringLiteral("b")); },
         true, 1, QStringLiteral("b")},
        {"initially showing, hide", true, [](auto &o) { o.hide(); o.hide(); }, true, 0, {}},
        {"initially showing, show, hide", true, [](auto &o) { o.show(QStringLiteral("x")); o.hide(); }, true, 0, {}},
        {"any in progress", false, [](auto &o) { o.showWhileAnyInProgress({AsyncStatus::idle, AsyncStatus::inProgress}); },
         true, 1, {}},
        {"none in progress after show", false,
         [](auto &o) { o.show(); o.showWhileAnyInProgress({AsyncStatus::complete, AsyncStatus::error}); }, false, 0, {}},
        {"empty list hides", false, [](auto &o) { o.show(); o.showWhileAnyInProgress(std::vector<AsyncState<>>{}); },
         false, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        GlobalLoadingOverlayWidget overlay(new QWidget, c.initiallyShowing);
        std::vector<bool> seen;
        QObject::connect(overlay.isLoadingNotifier(), &LoadingNotifier::changed, [&](bool v) { seen.push_back(v); });
        c.steps(overlay);
        EXPECT_EQ(overlay.isLoading(), c.showing);
        EXPECT_EQ(overlay.showCount(), c.counter);
        EXPECT_EQ(overlay.layer() != nullptr, c.showing);
        if (c.showing) {
            EXPECT_EQ(overlay.text(), c.text);
        }
    }
}

TEST(GlobalLoadingOverlay, GlobalLoadingWidgetShowsAtOnceAndStays) {
    GlobalLoadingWidget loading;
    loading.hide();
    EXPECT_TRUE(loading.isLoading());
    EXPECT_NE(loading.layer(), nullptr);
}

TEST(GlobalLoadingOverlay, TheScopeHidesOnEveryPathOfACoroutine) {
    QWidget parent;
    auto *overlay = new GlobalLoadingOverlayWidget(nullptr, false, &parent);
    auto *inside = new QWidget(overlay);
    auto failing = [&]() -> QCoro::Task<> {
        LoadingOverlayScope scope(inside, QStringLiteral("Saving"));
        EXPECT_TRUE(overlay->isLoading());
        EXPECT_EQ(overlay->text(), QStringLiteral("Saving"));
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        throw std::runtime_error("backend down");
    };
    EXPECT_THROW(runTask(failing()), std::runtime_error);
    EXPECT_FALSE(overlay->isLoading());
    EXPECT_EQ(overlay->showCount(), 0);

    // An overlay gone before the scope ends is left alone.
    {
        LoadingOverlayScope scope(overlay);
        delete overlay;
    }
}

TEST(GlobalLoadingOverlay, InstallsTheBusyLookupAndTheWorkingIndicator) {
    GlobalLoadingOverlayWidget overlay(new QWidget);
    QWidget *inside = overlay.child();
    EXPECT_FALSE(GlobalCallbackShortcuts::isBusyAbove(inside));
    overlay.show();
    EXPECT_TRUE(GlobalCallbackShortcuts::isBusyAbove(inside));
    overlay.hide();
    EXPECT_FALSE(GlobalCallbackShortcuts::isBusyAbove(inside));

    std::unique_ptr<QWidget> indicator(AsyncStatusX::map(AsyncStatus::inProgress, {}, {}, {}));
    auto *working = dynamic_cast<GlobalWorkingIndicatorWidget *>(indicator.get());
    ASSERT_NE(working, nullptr);
    EXPECT_EQ(working->indicatorSize(), 50);
    EXPECT_EQ(working->color(), QColor(0xFF003C66));
}

TEST(GlobalWorkingWidget, ShowsTheTextInABoxOrTheCircleAlone) {
    GlobalWorkingWidget withText(QStringLiteral("Loading prices"));
    auto *label = withText.findChild<QLabel *>(QStringLiteral("workingText"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Loading prices"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    GlobalWorkingWidget empty;
    EXPECT_EQ(empty.findChild<QLabel *>(), nullptr);
    EXPECT_EQ(empty.indicator()->indicatorSize(), 50);
}

class OverlayOverDialogTest : public UiTest {
protected:
    struct Opened {
        GlobalDialog *dialog;
        QLineEdit *field;
        QLineEdit *other;
    };
    Opened openDialog(GlobalDialogArgs args) {
        auto *body = new QWidget;
        auto *layout = new QVBoxLayout(body);
        auto *field = new QLineEdit(body);
        auto *other = new QLineEdit(body);
        layout->addWidget(field);
        layout->addWidget(other);
        args.child = body;
        auto *dialog = new GlobalDialog(std::move(args));
        route = GlobalDialog::push(root.pageField, dialog);
        settle();
        return {dialog, field, other};
    }
    bool isOpen() const { return route && route->isPending(); }
    QPointer<Route> route;
};

TEST_F(OverlayOverDialogTest, WhileItShowsNothingClosesOrTypesAndAfterHideAllWorks) {
    auto [dialog, field, other] = openDialog({.title = QStringLiteral("Edit")});
    ASSERT_EQ(QApplication::focusWidget(), field);
    root.overlay->show(QStringLiteral("Saving"));
    settle();

    tap(Qt::Key_Escape);
    tap(Qt::Key_F1);
    click(dialog->closeButton());
    clickAt(route, {5, 5});
    EXPECT_TRUE(isOpen());
    tap(Qt::Key_A, {}, QStringLiteral("a"));
    EXPECT_EQ(field->text(), QString());
    tap(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), field);

    // An error banner shown now lies above the dialog and the overlay.
    GlobalBanner::showErrorBanner(QStringLiteral("Could not save"));
    settle();
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    ASSERT_NE(banner, nullptr);
    const QPoint bannerCentre = banner->mapTo(root.window, banner->rect().center());
    QWidget *atBanner = root.window->childAt(bannerCentre);
    EXPECT_TRUE(atBanner == banner || banner->isAncestorOf(atBanner));
    saveScreenshot(root.window, QStringLiteral("overlay_with_text_over_dialog"));
    GlobalBanner::clearBanner();

    root.overlay->hide();
    settle();
    tap(Qt::Key_A, {}, QStringLiteral("a"));
    EXPECT_EQ(field->text(), QStringLiteral("a"));
    tap(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), other);
    tap(Qt::Key_Escape);
    EXPECT_FALSE(isOpen());
}

TEST_F(OverlayOverDialogTest, EachCloseWayWorksAgainAfterHideWithoutReopening) {
    const std::vector<std::pair<const char *, std::function<void(GlobalDialog *, Route *)>>> ways = {
        {"Escape", [](GlobalDialog *, Route *) { tap(Qt::Key_Escape); }},
        {"F1", [](GlobalDialog *, Route *) { tap(Qt::Key_F1); }},
        {"close button", [](GlobalDialog *d, Route *) { click(d->closeButton()); }},
        {"barrier click", [](GlobalDialog *, Route *r) { clickAt(r, {5, 5}); }},
    };
    for (const auto &[name, way] : ways) {
        SCOPED_TRACE(name);
        auto opened = openDialog({.title = QStringLiteral("Edit")});
        root.overlay->show();
        way(opened.dialog, route);
        EXPECT_TRUE(isOpen());
        root.overlay->hide();
        way(opened.dialog, route);
        EXPECT_FALSE(isOpen());
        settle();
    }
}

TEST_F(OverlayOverDialogTest, WithOnCloseEachWayCallsItOnceAndTheDialogStays) {
    int calls = 0;
    auto opened = openDialog({.title = QStringLiteral("Edit"), .onClose = [&calls] { ++calls; }});
    tap(Qt::Key_Escape);
    EXPECT_EQ(calls, 1);
    tap(Qt::Key_F1);
    EXPECT_EQ(calls, 2);
    click(opened.dialog->closeButton());
    EXPECT_EQ(calls, 3);
    clickAt(route, {5, 5});
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(isOpen());
    // While the overlay shows, onClose is not called either.
    root.overlay->show();
    clickAt(route, {5, 5});
    root.overlay->hide();
    tap(Qt::Key_Escape);
    EXPECT_EQ(calls, 5);
}

} // namespace
