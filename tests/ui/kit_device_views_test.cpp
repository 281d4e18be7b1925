// Pictures from the network, the logos, the version and device views and the device-link
// control, with fake device services and a stand-in server.
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_image_widget.h"
#include "core/ui/global_select_or_reset_onboarding_widget.h"
#include "core/ui/global_teskal_logo_widgets.h"
#include "core/ui/global_version_widget.h"
#include "core/ui/kit_device_services.h"
#include "core/ui/route_host.h"
#include "kit_panel.h"
#include "support/fake_time_source.h"
#include "support/screenshot.h"
#include "support/stand_in_server.h"
#include "ui_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

class FakeDeviceServices final : public KitDeviceServices {
public:
    FakeDeviceServices() { install(this); }
    ~FakeDeviceServices() override { install(nullptr); }
    int deviceLinkCount() const override { return links; }
    std::optional<QString> deviceName() const override { return name; }
    QString apiVersion() const override { return api; }
    QCoro::Task<std::optional<ApplicationVersion>> applicationVersion() override {
        co_await delay(10);
        co_return version;
    }
    QCoro::Task<> openDeviceLinkChooser(QWidget *) override {
        ++chooserCalls;
        co_return;
    }
    QCoro::Task<> resetDevice() override {
        ++resets;
        co_return;
    }

    int links = 1;
    std::optional<QString> name = QStringLiteral("Till 3, Oslo City");
    QString api;
    std::optional<ApplicationVersion> version = ApplicationVersion{"2.14.0", "812"};
    int chooserCalls = 0;
    int resets = 0;
};

class KitDeviceViewsTest : public KitPanelTest {
protected:
    KitDeviceViewsTest() { alignment = Qt::AlignLeft; }
    GlobalConfirmDialog *openQuestion() const {
        for (Route *route : root.host->routes())
            if (auto *dialog = route->findChild<GlobalConfirmDialog *>()) return dialog;
        return nullptr;
    }
    void longPress(QWidget *widget) {
        const QPoint at = widget->mapTo(root.window, widget->rect().center());
        QTest::mousePress(root.window->windowHandle(), Qt::LeftButton, {}, at);
        clock.advance(GlobalSelectOrResetOnboardingWidget::longPressMs);
        QTest::mouseRelease(root.window->windowHandle(), Qt::LeftButton, {}, at);
        settle();
    }
    FakeTimeSource clock;
    FakeDeviceServices services;
};

QByteArray pngBytes() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(KitDeviceViewsTest, PicturesLoadOrShowTheirPlaceholders) {
    StandInServer server;
    server.enqueue({.status = 404, .headers = {{"Content-Type", "text/plain"}}, .body = "missing"});
    server.enqueue({.status = 200, .headers = {{"Content-Type", "image/png"}}, .body = pngBytes()});
    auto *empty = new GlobalImageWidget(QString(), 64);
    auto *missing = new GlobalImageWidget(server.baseUrl() + "/media/missing.png", 64);
    ASSERT_TRUE(QTest::qWaitFor([&] { return missing->state() == GlobalImageWidget::State::failed; }));
    auto *loaded = new GlobalImageWidget(server.baseUrl() + "/media/shoe.png", 64);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded->state() == GlobalImageWidget::State::loaded; }));
    show({empty, missing, loaded});
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests().at(0).requestLine(), QStringLiteral("GET /media/missing.png"));
    EXPECT_EQ(empty->state(), GlobalImageWidget::State::placeholder);
    ASSERT_NE(empty->placeholder(), nullptr);
    EXPECT_FALSE(empty->placeholder()->isError());
    ASSERT_NE(missing->placeholder(), nullptr);
    EXPECT_TRUE(missing->placeholder()->isError());
    EXPECT_EQ(missing->placeholder()->color(), QColor(0xFFF78707));
    EXPECT_EQ(missing->placeholder()->size(), QSize(64, 64));
    EXPECT_EQ(loaded->placeholder(), nullptr);
    EXPECT_EQ(loaded->size(), QSize(64, 64));
    saveScreenshot(panel, QStringLiteral("kit_images"));
}

TEST_F(KitDeviceViewsTest, AnUnreachableAddressGivesTheErrorPlaceholder) {
    auto *picture = new GlobalImageWidget(QStringLiteral("http://127.0.0.1:1/none.png"), 40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture->state() == GlobalImageWidget::State::failed; }));
    EXPECT_TRUE(picture->placeholder()->isError());
    delete picture;
}

TEST_F(KitDeviceViewsTest, LogosSitAtHalfTheirBox) {
    auto *mark = new GlobalTeskalLogoMarkWidget(100);
    auto *horizontal = new GlobalTeskalLogoHorizontalWidget(50);
    show({mark, horizontal});
    EXPECT_TRUE(mark->isLoaded());
    EXPECT_TRUE(horizontal->isLoaded());
    EXPECT_EQ(mark->logoRect(), QRect(25, 25, 50, 50));
    EXPECT_EQ(horizontal->logoRect().height(), 25);
    EXPECT_EQ(horizontal->logoRect().center().y(), QRect(0, 0, 1, 50).center().y() + 0);
    EXPECT_EQ(mark->accessibleName(), QStringLiteral("Palvik Mark"));
    EXPECT_EQ(horizontal->accessibleName(), QStringLiteral("Palvik Logo"));
    saveScreenshot(panel, QStringLiteral("kit_logos"));
}

TEST_F(KitDeviceViewsTest, TheVersionShowsDotsUntilRead) {
    int taps = 0;
    auto *withoutApi = new GlobalVersionWidget({.showApiVersion = true});
    clock.advance(10);
    EXPECT_EQ(withoutApi->versionLabel()->text(), QStringLiteral("2.14.0 build 812"));
    EXPECT_EQ(withoutApi->apiLabel(), nullptr);
    services.api = QStringLiteral("v2");
    auto *withApi = new GlobalVersionWidget({.onTap = [&] { ++taps; }, .showApiVersion = true});
    auto *notAsked = new GlobalVersionWidget(GlobalVersionArgs{});
    EXPECT_EQ(withApi->versionLabel()->text(), QStringLiteral("..."));
    clock.advance(10);
    ASSERT_NE(withApi->apiLabel(), nullptr);
    EXPECT_EQ(withApi->apiLabel()->text(), QStringLiteral("API: v2"));
    EXPECT_EQ(notAsked->apiLabel(), nullptr);
    services.version.reset();
    auto *unreadable = new GlobalVersionWidget(GlobalVersionArgs{});
    clock.advance(10);
    EXPECT_EQ(unreadable->versionLabel()->text(), QStringLiteral("..."));
    auto *device = new GlobalDeviceInfoWidget;
    show({withoutApi, withApi, notAsked, unreadable, device});
    EXPECT_EQ(device->nameLabel()->text(), QStringLiteral("Till 3, Oslo City"));
    click(withApi->apiLabel());
    EXPECT_EQ(taps, 1);
    saveScreenshot(panel, QStringLiteral("kit_version_and_device"));
}

TEST_F(KitDeviceViewsTest, WithTwoLinksTheControlOpensTheChooser) {
    services.links = 2;
    auto *control = new GlobalSelectOrResetOnboardingWidget;
    show({control});
    EXPECT_FALSE(control->isResetForm());
    EXPECT_EQ(control->button()->label(), QStringLiteral("Select store/account"));
    click(control->button());
    EXPECT_EQ(services.chooserCalls, 1);
    saveScreenshot(panel, QStringLiteral("kit_device_link_select"));
}

TEST_F(KitDeviceViewsTest, WithOneLinkOnlyADoubleClickOrALongPressActs) {
    auto *control = new GlobalSelectOrResetOnboardingWidget;
    show({control});
    ASSERT_TRUE(control->isResetForm());
    EXPECT_EQ(control->button()->label(), QString());
    EXPECT_TRUE(control->button()->args().destructive);
    saveScreenshot(panel, QStringLiteral("kit_device_link_reset"));
    click(control->button());
    EXPECT_EQ(services.chooserCalls, 0);
    EXPECT_EQ(openQuestion(), nullptr);

    QTest::mouseDClick(root.window->windowHandle(), Qt::LeftButton, {},
                       control->button()->mapTo(root.window, control->button()->rect().center()));
    settle();
    EXPECT_EQ(services.chooserCalls, 1);
    EXPECT_EQ(openQuestion(), nullptr);

    longPress(control->button());
    GlobalConfirmDialog *question = openQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->confirmButton()->label(),
              GlobalConfirmDialogTypeX::confirmLabel(GlobalConfirmDialogType::reset));
    click(question->cancelButton());
    EXPECT_EQ(openQuestion(), nullptr);
    EXPECT_EQ(services.resets, 0);

    longPress(control->button());
    question = openQuestion();
    ASSERT_NE(question, nullptr);
    click(question->confirmButton());
    EXPECT_EQ(services.resets, 1);
    EXPECT_EQ(services.chooserCalls, 1);
}

} // namespace
