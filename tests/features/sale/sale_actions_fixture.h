// The sale's listeners and order actions on a shown main window over the stand-in backend: a
// recording payment entry, the sale state fed by hand, and an open order of the demo tenant.
#pragma once

#include "app/app_menu_items.h"
#include "core/time_source.h"
#include "features/payment/payment_services.h"
#include "features/sale/add_product_fixture.h"
#include "features/sale/sale_cubit_listener/sale_cubit_listener.h"

namespace palvik::test {

// Records each payment asked for and answers as told.
class RecordingPaymentServices final : public PaymentServices {
public:
    QList<PaymentDialogOptions> opened;
    std::optional<bool> answer;
    // Given: each payment stays open this long on the fake clock.
    std::optional<qint64> openForMs;

    QCoro::Task<std::optional<bool>> onOpenPaymentDialog(QWidget *, PaymentDialogOptions options) override {
        opened << options;
        if (openForMs) co_await delay(*openForMs);
        co_return answer;
    }
};

class SaleActionsFixture : public AddProductFixture {
protected:
    void SetUp() override {
        AddProductFixture::SetUp();
        previousPayment = PaymentServices::current();
        PaymentServices::install(&payment);
        changeSettings([](DeviceInfo &info) {
            info.tenantInfo.appSettings.requirePinCodeForSale = false;
            info.tenantInfo.appSettings.requirePinCodeForCredit = false;
        });
        // The sale page is in the menu, as after start-up.
        AppMenuItems::setMenuItems(*manager);
    }
    void TearDown() override {
        PaymentServices::install(previousPayment);
        AddProductFixture::TearDown();
    }

    SaleCubit &sale() { return scope->saleCubit(); }
    // The next state of the sale, changed by change, handed to its listeners.
    void feed(const std::function<void(SaleState &)> &change) {
        SaleState next = sale().state().next();
        change(next);
        sale().emit(std::move(next));
        settle();
    }
    SaleCubitListener *makeListener() {
        SaleCubitListenerArgs args;
        args.onOrderEnded = [this] { ++ended; };
        args.onOrderLoaded = [this] { ++loaded; };
        listener = new SaleCubitListener(sale(), std::move(args), page);
        listener->show();
        settle();
        return listener;
    }
    // An open order of the demo store, taken up by the sale.
    Order openOrder(const QString &number = "7001", qint64 grandTotal = 10000) {
        addOrder(number, grandTotal, api::OrderOrderStateENUM::open);
        runTask(sale().onOpenOrder({"order-" + number, backend.script().storeUid, false, std::nullopt}));
        settle();
        return *sale().state().order.data;
    }
    StoreProduct productBySku(const QString &sku) {
        const auto *p = backend.tenant().productByCode(sku);
        return runTask(scope->repositories().productRepository().getProductForStore(
            p->record.productUid, backend.script().storeUid, backend.script().tenantUid));
    }

    RecordingPaymentServices payment;
    PaymentServices *previousPayment = nullptr;
    SaleCubitListener *listener = nullptr;
    int ended = 0;
    int loaded = 0;
};

} // namespace palvik::test
