// Recording fakes of the services the entry into payment calls (the sale, the till, the orders'
// hand-out dialog and the payment dialog's opener), installed over a shown window with the root
// layers, and the orders and lines the tests pay.
#pragma once

#include "core/ui/kit_animations.h"
#include "core/ui/root_route_host.h"
#include "core/ui/route_host.h"
#include "features/orders/order_services.h"
#include "features/payment/open_payment_dialog.h"
#include "features/payment/payment_dialog_opener.h"
#include "features/sale/sale_services.h"
#include "features/till/till_services.h"
#include "l10n/localization_scope.h"
#include "support/show_window.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace palvik::test {

class FakeSaleServices final : public SaleServices {
public:
    explicit FakeSaleServices(QStringList &log) : log_(log) {}

    Cubit<SaleState> holder{SaleState{}};
    std::optional<CustomerMissingDialogResultENUM> customerAnswer;
    bool centralWarehouseAnswer = true;
    bool consentAnswer = true;
    std::optional<Order> offerAnswer;

    void showOrder(std::optional<Order> order) {
        SaleState s = holder.state().next();
        s.order = order ? AsyncData<Order>::complete(*order) : AsyncData<Order>{};
        holder.emit(std::move(s));
    }
    // Gives the line a serial number in the sale, as the sale's input does.
    void setSerialnumber(const QString &orderItemUid, const QString &serial) {
        Order order = *holder.state().order.data;
        for (OrderItem &item : order.items)
            if (item.orderItemUid == orderItemUid) item.serialnumber = serial;
        showOrder(order);
    }

    Cubit<SaleState> &saleStateHolder() override { return holder; }
    QCoro::Task<> onRefreshOrder() override {
        log_ << "refresh";
        co_return;
    }
    QCoro::Task<> onOrderSettled() override {
        log_ << "settled";
        co_return;
    }
    QCoro::Task<> onOrderConfirmed() override {
        log_ << "confirmed";
        co_return;
    }
    QCoro::Task<> onOpenOrderItemEditSerialNumberDialog(QWidget *, OrderItem item) override {
        log_ << "serial:" + item.orderItemUid;
        setSerialnumber(item.orderItemUid, "SN-" + item.orderItemUid);
        co_return;
    }
    QCoro::Task<std::optional<CustomerMissingDialogResultENUM>>
    openCustomerRequirementsMissingInfoDialog(QWidget *, QList<OrderItem> items, bool prePayment) override {
        log_ << QStringLiteral("customerInfo:%1:%2").arg(items.size()).arg(prePayment);
        co_return customerAnswer;
    }
    QCoro::Task<bool> onCheckCustomerRequiredForCentralWarehouse(QWidget *) override {
        log_ << "centralWarehouse";
        co_return centralWarehouseAnswer;
    }
    QCoro::Task<bool> onRequestCustomerConsent(QWidget *, Order order) override {
        log_ << "consent:" + order.orderUid;
        co_return consentAnswer;
    }
    QCoro::Task<std::optional<Order>> openChangeOfferToOrderDialog(QWidget *, QString orderUid) override {
        log_ << "offer:" + orderUid;
        co_return offerAnswer;
    }

private:
    QStringList &log_;
};

class FakeTillServices final : public TillServices {
public:
    explicit FakeTillServices(QStringList &log) : log_(log) {}
    std::optional<bool> answer = true;
    QCoro::Task<std::optional<bool>> openTillDialog(QWidget *) override {
        log_ << "openTill";
        co_return answer;
    }

private:
    QStringList &log_;
};

class FakeOrderServices final : public OrderServices {
public:
    explicit FakeOrderServices(QStringList &log) : log_(log) {}
    QCoro::Task<std::optional<Order>> openOrderDeliverDialog(QWidget *, Order order, std::optional<QString>) override {
        log_ << "deliver:" + order.orderUid;
        co_return std::nullopt;
    }

private:
    QStringList &log_;
};

class RecordingPaymentDialogOpener final : public PaymentDialogOpener {
public:
    explicit RecordingPaymentDialogOpener(QStringList &log) : log_(log) {}
    std::optional<OrderPaymentModalResult> answer = OrderPaymentModalResult{true, false, false};
    QList<PaymentDialogOptions> opened;
    // Runs while the dialog is open.
    std::function<void()> whileOpen;
    QCoro::Task<std::optional<OrderPaymentModalResult>> open(QWidget *, PaymentDialogOptions options, QString orderUid,
                                                             QString storeUid) override {
        log_ << "payment:" + orderUid + "@" + storeUid;
        opened << options;
        if (whileOpen) whileOpen();
        co_return answer;
    }

private:
    QStringList &log_;
};

inline OrderItem line(const QString &uid) {
    OrderItem item;
    item.orderItemUid = uid;
    item.name = "Item " + uid;
    item.sku = "SKU-" + uid;
    item.quantityOrdered = 100;
    item.quantityReserved = 100;
    return item;
}

// A line that needs a serial number before it is paid.
inline OrderItem serialLine(const QString &uid) {
    OrderItem item = line(uid);
    item.allowedActions = {AllowedActionENUM::serialnumber};
    item.reservationType = SalesReservationTypeENUM::none;
    return item;
}

// Made minutes after 2025-01-06 09:00 UTC.
inline Settlement prePaymentOf(const QString &uid, qint64 amount, int minute = 0) {
    Settlement s;
    s.createdAt = DateTime::fromMicrosecondsSinceEpoch((1736154000LL + minute * 60) * 1000000, true);
    s.settlementUid = uid;
    s.settlementName = "Pre-payment " + uid;
    s.settlementCode = SettlementCodeENUM::prePayment;
    s.amount = amount;
    s.state = SettlementStateENUM::complete;
    return s;
}

inline Order orderOf(const QString &uid, QList<OrderItem> items = {line("i1")}) {
    Order order;
    order.orderUid = uid;
    order.storeUid = QStringLiteral("store-1");
    order.orderNumber = "N-" + uid;
    order.type = OrderTypeENUM::order;
    order.customerUid = QStringLiteral("customer-1");
    order.settleState = OrderSettleStateENUM::notStarted;
    order.items = std::move(items);
    return order;
}

class PaymentEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        KitAnimations::setDurationScale(0);
        window = std::make_unique<QMainWindow>();
        host = installRootRouteHost(window.get());
        page = new QWidget;
        host->setPage(page);
        showActive(*window, {1280, 960});
        SaleServices::install(&sale);
        TillServices::install(&till);
        OrderServices::install(&orders);
        PaymentDialogOpener::install(&opener);
    }
    void TearDown() override {
        SaleServices::install(nullptr);
        TillServices::install(nullptr);
        OrderServices::install(nullptr);
        PaymentDialogOpener::install(nullptr);
        window.reset();
    }

    struct Outcome {
        bool done = false;
        std::optional<bool> value;
    };
    // Starts the entry from the page; the outcome fills in when it ends.
    std::shared_ptr<Outcome> start(PaymentDialogOptions options) {
        auto out = std::make_shared<Outcome>();
        [](QWidget *from, PaymentDialogOptions o, std::shared_ptr<Outcome> out) -> QCoro::Task<> {
            out->value = co_await onOpenPaymentDialog(from, std::move(o));
            out->done = true;
        }(page, std::move(options), out);
        return out;
    }
    std::optional<bool> pay(PaymentDialogOptions options) {
        std::shared_ptr<Outcome> out = start(std::move(options));
        EXPECT_TRUE(QTest::qWaitFor([&] { return out->done; }, 5000));
        return out->value;
    }
    Route *pendingRoute(const QString &name) const {
        for (Route *r : host->routes())
            if (r->isPending() && r->name() == name) return r;
        return nullptr;
    }
    QWindow *input() const { return window->windowHandle(); }

    LocalizationScope norwegian{Locale(QStringLiteral("nb"))};
    QStringList log;
    FakeSaleServices sale{log};
    FakeTillServices till{log};
    FakeOrderServices orders{log};
    RecordingPaymentDialogOpener opener{log};
    std::unique_ptr<QMainWindow> window;
    RouteHost *host = nullptr;
    QWidget *page = nullptr;
};

} // namespace palvik::test
