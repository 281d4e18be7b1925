// The shared window of the kit tests; animations are off in this executable.
#include "ui_fixture.h"

#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/kit_animations.h"
#include "core/ui/root_route_host.h"
#include "core/ui/route_host.h"
#include "support/key_input.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

namespace palvik::test {

namespace {
const bool animationsOff = (KitAnimations::setDurationScale(0), true);
}

RootWindow &rootWindow() {
    static RootWindow root = [] {
        RootWindow r{};
        r.window = new QMainWindow;
        r.window->resize(1280, 800);
        r.host = installRootRouteHost(r.window);
        r.overlay = GlobalLoadingOverlayWidget::of(r.host);
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("page"));
        auto *layout = new QVBoxLayout(page);
        r.pageField = new QLineEdit(page);
        r.pageField->setObjectName(QStringLiteral("pageField"));
        layout->addWidget(r.pageField);
        layout->addWidget(new QLineEdit(page));
        layout->addStretch();
        r.host->setPage(page);
        r.window->show();
        r.window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(r.window));
        return r;
    }();
    return root;
}

void UiTest::SetUp() {
    // A test may have shown a window of its own.
    root.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.window));
    root.pageField->clear();
    root.pageField->setFocus();
    settle();
}

void UiTest::TearDown() {
    for (Route *route : root.host->routes()) delete route;
    while (root.overlay->showCount() > 0) root.overlay->hide();
    settle();
}

void clickAt(QWidget *widget, QPoint pos) {
    QWindow *window = widget->window()->windowHandle();
    const QPoint at = widget->mapTo(widget->window(), pos);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    settle();
}

void tap(Qt::Key key, Qt::KeyboardModifiers mods, const QString &text) {
    keyTap(QApplication::focusWindow(), key, mods, text);
    settle();
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace palvik::test
