// Banners: one at a time above the window's layers, their display times, dismissal, keys, the
// copy button, and that they never take keyboard focus.
#include "core/banners/banner_widget.h"
#include "core/color_theme.h"
#include "core/banners/global_banner.h"
#include "support/fake_time_source.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace palvik;
using palvik::test::FakeTimeSource;

namespace {

// The banner service binds once per process, so every test shares one window.
QWidget *bannerWindow() {
    static QWidget *window = [] {
        auto *w = new QWidget();
        w->resize(800, 600);
        w->setObjectName(QStringLiteral("window"));
        GlobalBanner::init(w);
        w->show();
        return w;
    }();
    return window;
}

// A dialog layer as the route host draws it: a child covering the window, with a field.
struct DialogLayer {
    QWidget *layer;
    QLineEdit *field;
};

DialogLayer openDialogLayer(QWidget *window) {
    auto *layer = new QWidget(window);
    layer->setGeometry(window->rect());
    layer->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(layer);
    auto *field = new QLineEdit(layer);
    layout->addWidget(field);
    layer->show();
    field->setFocus();
    return {layer, field};
}

QWidget *widgetAt(QWidget *window, QPoint pos) { return window->childAt(pos); }

bool isInside(QWidget *w, QWidget *ancestor) {
    for (; w; w = w->parentWidget())
        if (w == ancestor) return true;
    return false;
}

int visibleBanners(QWidget *window) {
    int n = 0;
    for (auto *b : window->findChildren<BannerWidget *>())
        if (b->isVisible()) ++n;
    return n;
}

class GlobalBannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = bannerWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override {
        GlobalBanner::clearBanner();
        qDeleteAll(window->findChildren<QWidget *>(QStringLiteral("layer"), Qt::FindDirectChildrenOnly));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    BannerWidget *current() { return GlobalBanner::instance().currentBanner(); }

    QWidget *window = nullptr;
    // Banners are cleared in TearDown, while their timers' clock still exists.
    FakeTimeSource clock;
};

} // namespace

TEST_F(GlobalBannerTest, ShowsAboveADialogKeepsFocusAndIsReplacedByTheNext) {
    DialogLayer dialog = openDialogLayer(window);
    dialog.layer->setObjectName(QStringLiteral("layer"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog.field; }));

    GlobalBanner::showErrorBanner(QStringLiteral("Could not save the order"));
    BannerWidget *first = current();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->geometry().width(), 340);
    EXPECT_EQ(first->geometry().x(), (window->width() - 340) / 2);
    EXPECT_EQ(first->geometry().bottom() + 1, window->height() - 12);
    EXPECT_TRUE(isInside(widgetAt(window, first->geometry().center()), first));
    EXPECT_EQ(QApplication::focusWidget(), dialog.field);

    // A layer opened after the banner still lies under it.
    DialogLayer later = openDialogLayer(window);
    later.layer->setObjectName(QStringLiteral("layer"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == later.field; }));
    EXPECT_TRUE(isInside(widgetAt(window, first->geometry().center()), first));

    // Clicking the banner's text (which can be selected) leaves the focus where it was.
    QWidget *label = first->findChild<QLabel *>();
    const QPoint onText = label->mapTo(window, label->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, onText);
    EXPECT_EQ(QApplication::focusWidget(), later.field);
    for (QWidget *w : first->findChildren<QWidget *>()) EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);

    GlobalBanner::showSuccessBanner(QStringLiteral("Saved"));
    ASSERT_NE(current(), nullptr);
    EXPECT_NE(current(), first);
    EXPECT_EQ(current()->text(), QStringLiteral("Saved"));
    EXPECT_EQ(current()->type(), BannerType::success);
    EXPECT_EQ(visibleBanners(window), 1);
    EXPECT_EQ(QApplication::focusWidget(), later.field);
}

TEST_F(GlobalBannerTest, EachKindRunsForItsOwnTimePlusTheLine) {
    struct Case {
        std::function<void()> show;
        qint64 lifetimeMs;
    };
    const std::vector<Case> cases = {
        {[] { GlobalBanner::showErrorBanner("e"); }, 10300},
        {[] { GlobalBanner::showWarningBanner("w"); }, 10300},
        {[] { GlobalBanner::showInfoBanner("i"); }, 5300},
        {[] { GlobalBanner::showInfoBanner("i", 10); }, 10300},
        {[] { GlobalBanner::showSuccessBanner("s"); }, 3300},
    };
    for (const Case &c : cases) {
            c.show();
        ASSERT_NE(current(), nullptr);
        EXPECT_EQ(current()->progressLine()->durationMs(), c.lifetimeMs);
        clock.advance(c.lifetimeMs / 2);
        EXPECT_NEAR(current()->progressLine()->value(), 0.5, 0.001);
        clock.advance(c.lifetimeMs - c.lifetimeMs / 2 - 1);
        EXPECT_NE(current(), nullptr) << c.lifetimeMs;
        clock.advance(1);
        EXPECT_EQ(current(), nullptr) << c.lifetimeMs;
    }
}

TEST_F(GlobalBannerTest, ASecondBannerStartsItsLineAnew) {
    GlobalBanner::showErrorBanner("first");
    clock.advance(8000);
    GlobalBanner::showErrorBanner("second");
    EXPECT_EQ(visibleBanners(window), 1);
    clock.advance(8000);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->text(), QStringLiteral("second"));
    clock.advance(2300);
    EXPECT_EQ(current(), nullptr);
}

TEST_F(GlobalBannerTest, DismissRunsOnDismissButReplacingOrClearingDoesNot) {
    int dismissed = 0;
    const QString key = QStringLiteral("autoLogoutWarning");
    GlobalBanner::showWarningBanner("Signing out", 10, [&] { ++dismissed; }, key);
    EXPECT_TRUE(GlobalBanner::isShowingOverlayWithKey(key));
    QAbstractButton *close = current()->closeButton();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, close->mapTo(window, close->rect().center()));
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(current(), nullptr);
    // The key outlives the banner until another banner is shown.
    EXPECT_TRUE(GlobalBanner::isShowingOverlayWithKey(key));

    GlobalBanner::showWarningBanner("Signing out", 10, [&] { ++dismissed; }, key);
    clock.advance(10300);
    EXPECT_EQ(dismissed, 2);

    GlobalBanner::showWarningBanner("Signing out", 10, [&] { ++dismissed; }, key);
    GlobalBanner::showSuccessBanner("Saved");
    EXPECT_FALSE(GlobalBanner::isShowingOverlayWithKey(key));
    GlobalBanner::showWarningBanner("Signing out", 10, [&] { ++dismissed; }, key);
    GlobalBanner::clearBanner();
    GlobalBanner::clearBanner(); // nothing shown: no effect
    clock.advance(20000);
    EXPECT_EQ(dismissed, 2);
    EXPECT_TRUE(GlobalBanner::isShowingOverlayWithKey(key));
}

TEST_F(GlobalBannerTest, ErrorsAndWarningsHaveACopyButton) {
    GlobalBanner::showInfoBanner("info");
    EXPECT_EQ(current()->copyButton(), nullptr);
    GlobalBanner::showErrorBanner(QStringLiteral("Got non-200 response code: 500"));
    QAbstractButton *copy = current()->copyButton();
    ASSERT_NE(copy, nullptr);
    QApplication::clipboard()->clear();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, copy->mapTo(window, copy->rect().center()));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Got non-200 response code: 500"));
}

TEST_F(GlobalBannerTest, Screenshots) {
    DialogLayer dialog = openDialogLayer(window);
    dialog.layer->setObjectName(QStringLiteral("layer"));
    dialog.field->setText(QStringLiteral("A dialog under the banner"));
    const std::pair<RetailThemeSetting, QString> themes[] = {{RetailThemeSetting::teskalDefault, "default"},
                                                              {RetailThemeSetting::quelanClassic, "classic"}};
    for (const auto &[setting, themeName] : themes) {
        setColorThemeReader([setting] () -> const ColorTheme & { return ColorTheme::of(setting); });
        const std::pair<QString, std::function<void()>> kinds[] = {
            {"error", [] { GlobalBanner::showErrorBanner("The order could not be saved: the server did not answer."); }},
            {"warning", [] { GlobalBanner::showWarningBanner("You will be signed out in 10 seconds."); }},
            {"info", [] { GlobalBanner::showInfoBanner("The price list was updated."); }},
            {"success", [] { GlobalBanner::showSuccessBanner("Saved"); }},
        };
        for (const auto &[kind, show] : kinds) {
            show();
            clock.advance(1000); // let the line run down a little
            QApplication::processEvents();
            EXPECT_TRUE(current()->isVisible());
            palvik::test::saveScreenshot(window, QStringLiteral("GlobalBanner.%1.%2").arg(kind, themeName));
        }
    }
    setColorThemeReader({});
}
