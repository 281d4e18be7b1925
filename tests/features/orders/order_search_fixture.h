// The order screens over the in-process stand-in backend: a device manager linked to it with the
// stand-in's device information (and an organisation for its store), the application's scope on
// a shown main window, orders put into the demo tenant, and a recording order services fake.
#pragma once

#include "api/gen/order_response_schema.h"
#include "app/app_main_window.h"
#include "app/app_scope.h"
#include "app/auth_fixture.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/kit_animations.h"
#include "core/ui/root_route_host.h"
#include "core/ui/route_host.h"
#include "core/user_manager.h"
#include "data/repository/device_repository.h"
#include "data/repository/order_repository.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/dev_backend.h"
#include "features/orders/order_services.h"
#include "support/key_input.h"
#include "support/screenshot.h"
#include "support/show_window.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QUrlQuery>

#include <vector>

namespace palvik::test {

// Runs queued work (route completions, deleteLater).
inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Records every order details request and answers as told.
class RecordingOrderServices final : public OrderServices {
public:
    QList<Order> opened;
    std::optional<bool> answer = false;

    QCoro::Task<std::optional<bool>> onOpenOrderDetailsDialog(QWidget *, Order order, OrderDetailsOpenOptions) override {
        opened << order;
        co_return answer;
    }
};

class OrderScreensFixture : public AuthFixture {
protected:
    static constexpr const char *organization = "dev-organization-1";

    void SetUp() override {
        AuthFixture::SetUp();
        KitAnimations::setDurationScale(0);
        ASSERT_TRUE(backend.listen());
        nlohmann::ordered_json l = link("1");
        const QString deviceToken = backend.issueToken(devbackend::DevBackend::TokenKind::device, 24 * 3600);
        l["deviceToken"] = deviceToken.toStdString();
        l["environmentUrl"] = backend.baseUrl().toStdString();
        open(nlohmann::ordered_json::array({l}));
        runTask(manager->saveAccessToken(backend.issueToken(devbackend::DevBackend::TokenKind::access, 24 * 3600)));
        DeviceInfo info = runTask(repositories->deviceRepository().getDeviceInformation());
        info.storeInfo.organizationUid = organization;
        info.tenantInfo.appSettings.defaultParkedOrderLifespanDays = 1;
        runTask(manager->setDeviceInfo(info));

        window = std::make_unique<AppMainWindow>();
        host = installRootRouteHost(window.get());
        scope = new AppScope(*manager, std::move(clients), std::move(repositories), window.get());
        host->setPage(new QWidget);
        showActive(*window, {1280, 960});
        OrderServices::install(&services);
        backend.server().clearRequests();
    }
    void TearDown() override {
        OrderServices::install(nullptr);
        // A dialog left open completes with none when the window goes, and its caller resumes on
        // a later turn: it must end while the members it writes to still exist.
        window.reset();
        for (QCoro::Task<> &run : runs_) EXPECT_TRUE(QTest::qWaitFor([&] { return run.isReady(); }, 5000));
        runs_.clear();
        GlobalBanner::clearBanner();
        AuthFixture::TearDown();
    }

    // Signs in a seller of the demo store, as the screens that read the user need.
    void signInSeller() {
        TeskalUser user;
        user.userName = QStringLiteral("seller");
        user.tenantUid = backend.script().tenantUid;
        user.storeUid = backend.script().storeUid;
        UserManager::instance().setUser(user);
    }

    // Switches the tenant's deviations extension; the next filter built reads it.
    void setDeviationsExtension(bool on) {
        DeviceInfo info = manager->deviceInfo();
        info.tenantInfo.extensions.removeIf(
            [](const TenantExtension &e) { return e.code == ExtensionCodeENUM::orderDeviation; });
        if (on) info.tenantInfo.extensions << TenantExtension{"Deviations", true, ExtensionCodeENUM::orderDeviation, "ext-dev"};
        runTask(manager->setDeviceInfo(info));
    }

    // An order of the demo store put into the tenant, newer than those before it.
    api::OrderResponseSchema &addOrder(const QString &number, qint64 grandTotal = 10000,
                                       api::OrderOrderStateENUM state = api::OrderOrderStateENUM::complete) {
        api::OrderResponseSchema o;
        o.orderUid = "order-" + number;
        o.orderNumber = number;
        o.storeUid = backend.script().storeUid;
        o.storeName = backend.script().storeName;
        o.tenantUserDisplayName = backend.script().userDisplayName;
        o.type = api::OrderTypeENUM::order;
        o.orderState = state;
        o.orderTotals.grandTotal = grandTotal;
        o.createdAt = clock.nowUtc().addSeconds(backend.tenant().orders.size());
        o.lastModifiedAt = o.createdAt;
        backend.tenant().orders << o;
        return backend.tenant().orders.last();
    }
    static void setServiceNumber(api::OrderResponseSchema &order, const QString &number) {
        api::ExternalIdSchema id;
        id.key = "serviceNumber";
        id.value = number;
        order.externalIds << id;
    }

    // The order searches the stand-in got, oldest first.
    QList<devbackend::BackendRequest> searches() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith("/orders/search")) out << r;
        return out;
    }
    static nlohmann::json bodyOf(const devbackend::BackendRequest &r) {
        return nlohmann::json::parse(r.body.toStdString());
    }
    static QString queryOf(const devbackend::BackendRequest &r, const char *key) {
        return QUrlQuery(r.query).queryItemValue(QString::fromLatin1(key));
    }
    bool waitForSearches(int count, int ms = 5000) {
        return QTest::qWaitFor([&] { return searches().size() >= count; }, ms);
    }
    static QString bannerText() {
        BannerWidget *banner = GlobalBanner::instance().currentBanner();
        return banner ? banner->text() : QString();
    }
    QWindow *input() const { return window->windowHandle(); }
    void clickOn(QWidget *widget) {
        const QPoint at = widget->mapTo(window.get(), widget->rect().center());
        QTest::mouseClick(input(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    Route *topRoute() const { return host->topRoute(); }
    // The pending top route of that name, once it is there.
    Route *waitForRoute(const QString &name) {
        Route *found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                Route *r = topRoute();
                found = r && r->isPending() && r->name() == name ? r : nullptr;
                return found != nullptr;
            },
            5000));
        settle();
        return found;
    }
    // Holds a dialog's caller so TearDown can let it end.
    void keep(QCoro::Task<> run) { runs_.push_back(std::move(run)); }

    devbackend::DevBackend backend;
    RecordingOrderServices services;
    std::unique_ptr<QMainWindow> window;
    RouteHost *host = nullptr;
    AppScope *scope = nullptr;

private:
    std::vector<QCoro::Task<>> runs_;
};

} // namespace palvik::test
