// A payment's repository over the stand-in: the demo user signed in on a device of another store
// than the order's, an order of three lines with a company customer, its contact and the loyalty
// program, and the requests the payment made since a mark.
#pragma once

#include "data/repository/customer_contact_repository.h"
#include "data/repository/customer_repository.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/receipt_repository.h"
#include "data/repository/stock_repository.h"
#include "dev_backend/client_fixture.h"
#include "dev_backend/demo_tenant.h"
#include "features/payment/payment_session_repository.h"

#include <memory>

namespace palvik::test {

class PaymentSessionTest : public ClientOverDevBackendTest {
protected:
    void SetUp() override {
        backend.script().otherStoreUids << deviceStore;
        ClientOverDevBackendTest::SetUp();
        linkAndSignIn();
        device.tenant = tenant();
        device.store = deviceStore;
        orders.emplace(*clients->coreApi);
        receipts.emplace(*clients->coreApi);
        customers.emplace(*clients->coreApi);
        contacts.emplace(*clients->coreApi);
        deliveries.emplace(*clients->coreApi);
        stock.emplace(*clients->coreApi);
    }

    // An order in the stand-in's store with lines of three products, the second customer of the
    // seed (a company) and its contact, in the loyalty program.
    Order seedOrder() {
        Order order = runTask(orders->createOrder(OrderCreate{}, store(), tenant()));
        int added = 0;
        for (const auto &p : backend.tenant().products) {
            if (p.record.storeProductDetails.price <= 0 || added == 3) continue;
            OrderItemCreate line;
            line.productUid = p.record.productUid;
            line.quantityOrdered = 100;
            order = runTask(orders->createOrderItem(line, order.orderUid, store(), tenant()));
            ++added;
        }
        api::CustomerResponseSchema *customer = backend.tenant().customer(customerUid);
        customer->loyaltyId = QStringLiteral("L-2");
        OrderCreate head;
        head.customerUid = customerUid;
        head.customerContactUid = customer->contacts.first().customerContactUid;
        order = runTask(orders->updateOrder(head, order.orderUid, store(), tenant()));
        backend.tenant().order(order.orderUid)->allowedActions = {api::AllowedOrderActionENUM::loyaltyPoints};
        return runTask(orders->getOrder(order.orderUid, store(), tenant()));
    }

    std::unique_ptr<PaymentSessionRepository> sessionFor(const Order &order, PaymentDialogOptions options) {
        return std::make_unique<PaymentSessionRepository>(std::move(options), order.orderUid, order.storeUid, *orders,
                                                          *receipts, *customers, *contacts);
    }

    static PaymentDialogOptions linesOf(const Order &order, int count) {
        PaymentDialogOptions options;
        options.type = PaymentTypeENUM::openOrder;
        options.orderItems = order.items.mid(0, count);
        return options;
    }

    void mark() { mark_ = backend.requests().size(); }
    // "GET /tenants/…" lines since the mark.
    QStringList linesSinceMark() const {
        QStringList out;
        for (qsizetype i = mark_; i < backend.requests().size(); ++i)
            out << backend.requests()[i].requestLine();
        return out;
    }
    QByteArray bodySinceMark(const QString &requestLine) const {
        for (qsizetype i = mark_; i < backend.requests().size(); ++i)
            if (backend.requests()[i].requestLine() == requestLine) return backend.requests()[i].body;
        return "<none>";
    }

    QString t(const QString &path) const { return QStringLiteral("/tenants/") + tenant() + path; }

    const QString deviceStore = QStringLiteral("dev-store-2");
    const QString customerUid = QStringLiteral("dev-customer-2");
    std::optional<OrderRepository> orders;
    std::optional<ReceiptRepository> receipts;
    std::optional<CustomerRepository> customers;
    std::optional<CustomerContactRepository> contacts;
    std::optional<DeliveryRepository> deliveries;
    std::optional<StockRepository> stock;
    qsizetype mark_ = 0;
};

} // namespace palvik::test
