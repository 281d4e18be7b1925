// The sale state holder over the client's own repositories against the in-process stand-in
// backend: a device manager whose link points at the stand-in, signed in, with the device
// information read from it; helpers for orders on the demo tenant and the requests sent.
#pragma once

#include "api/api_clients.h"
#include "app/device_manager.h"
#include "app/device_storage_fixture.h"
#include "data/models/client_model_seams.h"
#include "data/repository/device_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/repositories.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/dev_backend.h"
#include "features/sale/sale_cubit.h"
#include "l10n/localization_scope.h"
#include "support/backend_fakes.h"
#include "support/recording_crash_reporter.h"

#include <QTest>
#include <nlohmann/json.hpp>

namespace palvik::test {

class SaleCubitFixture : public DeviceStorageFixture {
protected:
    void SetUp() override {
        NetworkStatus::install(&network);
        installClientModelSeams();
        ASSERT_TRUE(backend.listen());
        nlohmann::ordered_json l = link("1");
        l["deviceToken"] = backend.issueToken(devbackend::DevBackend::TokenKind::device, 24 * 3600).toStdString();
        l["deviceRefreshToken"] = backend.issueRefreshToken().toStdString();
        l["environmentUrl"] = backend.baseUrl().toStdString();
        writeRecord({{"deviceOnboardingDataList", nlohmann::ordered_json::array({l})}, {"currentOnboardingUid", "1"}});
        storage = makeStorage();
        manager = std::make_unique<DeviceManager>(*storage);
        runTask(manager->init());
        runTask(manager->saveAccessToken(backend.issueToken(devbackend::DevBackend::TokenKind::access, 3600)));
        clients = ApiClients::create();
        repositories = std::make_unique<Repositories>(*clients);
        for (const QString &t : backend.issuedTokens()) secrets << t;
    }
    void TearDown() override {
        sale.reset();
        repositories.reset();
        clients.reset();
        manager.reset();
        NetworkStatus::install(nullptr);
        DeviceStorageFixture::TearDown();
    }

    // Reads the device information from the stand-in, lets the test change it, and starts the
    // holder on it.
    void startWith(const std::function<void(DeviceInfo &)> &change = {}) {
        DeviceInfo info = runTask(repositories->deviceRepository().getDeviceInformation());
        if (change) change(info);
        runTask(manager->setDeviceInfo(info));
        Repositories &r = *repositories;
        sale = std::make_unique<SaleCubit>(r.customerContactRepository(), r.customerRepository(),
                                           r.deliveryRepository(), r.handlingRepository(),
                                           r.orderHandlingRepository(), r.orderRepository(), r.productRepository(),
                                           r.receiptRepository(), *manager);
        sale->listen(nullptr, [this](const SaleState &, const SaleState &s) { states << s; });
    }

    // The last emitted state that holds, or nullptr: a one-shot status is set in one state only.
    const SaleState *lastWhere(const std::function<bool(const SaleState &)> &holds) const {
        for (auto it = states.crbegin(); it != states.crend(); ++it)
            if (holds(*it)) return &*it;
        return nullptr;
    }

    OrderRepository &orders() { return repositories->orderRepository(); }
    QString tenant() const { return backend.script().tenantUid; }
    QString store() const { return backend.script().storeUid; }

    // A seeded product that has a price, the index-th of them.
    const devbackend::DemoProduct &product(int index) {
        int seen = 0;
        for (const auto &p : backend.tenant().products)
            if (p.record.storeProductDetails.price > 0 && p.record.productType == api::ProductTypeENUM::stock &&
                seen++ == index)
                return p;
        throw std::logic_error("not that many priced products");
    }
    // An order made on the stand-in with one line of each of the given products.
    Order orderWith(int lines) {
        Order order = runTask(orders().createOrder(OrderCreate{}, store(), tenant()));
        for (int i = 0; i < lines; ++i) {
            OrderItemCreate line;
            line.productUid = product(i).record.productUid;
            line.quantityOrdered = 100;
            order = runTask(orders().createOrderItem(line, order.orderUid, store(), tenant()));
        }
        return order;
    }
    // Opens the order in the sale and waits for it.
    void open(const Order &order) {
        runTask(sale->onOpenOrder(OpenOrderArgs{.orderUid = order.orderUid, .storeUid = order.storeUid}));
        ASSERT_TRUE(sale->state().initState.isComplete()) << sale->state().initState.error.value_or("").toStdString();
    }

    // The requests since the mark, as "METHOD path" lines, without the device's own calls.
    QStringList linesSince(qsizetype mark) const {
        QStringList out;
        const auto &all = backend.requests();
        for (qsizetype i = mark; i < all.size(); ++i) out << QString::fromLatin1(all[i].method) + u' ' + all[i].path;
        return out;
    }
    qsizetype mark() const { return backend.requests().size(); }
    // The body of the last request of that method whose path ends so.
    nlohmann::ordered_json lastBody(const QByteArray &method, const QString &pathEnd) const {
        const auto &all = backend.requests();
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if (it->method == method && it->path.endsWith(pathEnd))
                return nlohmann::ordered_json::parse(it->body.toStdString());
        ADD_FAILURE() << "no " << method.toStdString() << " to " << pathEnd.toStdString();
        return {};
    }
    QString storePath(const QString &rest) const {
        return QStringLiteral("/tenants/%1/stores/%2%3").arg(tenant(), store(), rest);
    }

    LocalizationScope english{Locale("en")};
    FakeNetworkStatus network;
    RecordingCrashReporter crashes;
    devbackend::DevBackend backend{{}, &clock};
    std::unique_ptr<DeviceStorage> storage;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<Repositories> repositories;
    std::unique_ptr<SaleCubit> sale;
    QList<SaleState> states;
};

} // namespace palvik::test
