// The purchase requests' demo: customer orders of the demo store with lines of products that the
// store must buy in, so that the purchase requests page has rows by product and by order.
#include "api/gen/order_response_schema.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/routes.h"

namespace palvik::devbackend {

namespace {

struct RequestLine {
    int product;
    qint64 quantity;
    const char *note;
};

} // namespace

void seedPurchaseRequestDemo(DemoTenant &tenant) {
    if (tenant.products.size() < 6 || tenant.order(QStringLiteral("dev-order-request-1"))) return;
    const DateTime at = DemoTenant::recordTime();
    const auto add = [&](int n, api::OrderOrderStateENUM state, int customer, QList<RequestLine> lines) {
        api::OrderResponseSchema order;
        order.orderUid = QStringLiteral("dev-order-request-%1").arg(n);
        order.orderNumber = QString::number(9100 + n);
        order.storeUid = tenant.storeUid;
        order.storeName = tenant.storeName;
        order.tenantUserUid = tenant.userUid;
        order.tenantUserDisplayName = tenant.userName;
        order.systemOrigin = QStringLiteral("POS");
        order.type = api::OrderTypeENUM::order;
        order.orderState = state;
        // Older orders first, a minute apart.
        order.createdAt = at.addSeconds(60 * n);
        order.lastModifiedAt = order.createdAt;
        order.orderDate = order.createdAt;
        if (customer < tenant.customers.size()) {
            order.customerUid = tenant.customers[customer].customerUid;
            order.customerAddress.displayName = tenant.customers[customer].displayName;
        }
        for (const RequestLine &l : lines) {
            const api::StoreProductResponseSchema &p = tenant.products[l.product].record;
            api::OrderItemResponseSchema line;
            line.orderItemUid = QStringLiteral("%1-line-%2").arg(order.orderUid).arg(order.items.size() + 1);
            line.productUid = p.productUid;
            line.name = p.name;
            line.sku = p.sku;
            line.productType = p.productType;
            line.itemPrice = p.storeProductDetails.price;
            line.quantityOrdered = l.quantity;
            line.sortOrder = order.items.size();
            line.note = QString::fromUtf8(l.note);
            line.reservationType = api::SalesReservationTypeENUM::requestPurchaseorder;
            order.items << line;
        }
        tenant.recompute(order);
        tenant.orders << order;
    };
    using State = api::OrderOrderStateENUM;
    add(1, State::parked, 0, {{0, 200, ""}, {1, 100, "Gift wrapped, please"}});
    add(2, State::confirmed, 1, {{2, 300, ""}, {0, 100, ""}});
    add(3, State::parked, 0, {{1, 200, ""}, {5, 100, ""}, {0, 100, "Engraving: A. B."}});
}

} // namespace palvik::devbackend
