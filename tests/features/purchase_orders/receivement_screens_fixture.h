// The receivement screens over the stand-in: a purchase order of the device's store with lines
// put into the demo tenant, customer orders whose lines are reserved on them, the tenant's SMS
// extension and delivery-confirmation template, and a scripted serial number input.
#pragma once

#include "api/gen/purchase_order_response_schema.h"
#include "api/gen/transaction_template_response_schema.h"
#include "core/ui/items_action/items_action_services.h"
#include "data/models/auth/tenant_user.h"
#include "features/orders/order_lines_fixture.h"
#include "features/purchase_orders/receivement/notify/purchase_order_receivement_notify_customers_cubit.h"

namespace palvik::test {

class ReceivementScreensFixture : public OrderScreensFixture {
protected:
    static constexpr const char *poUid = "PO-D";

    void SetUp() override {
        OrderScreensFixture::SetUp();
        ItemsActionServices::installSerialnumberInput(&serials);
        api::PurchaseOrderResponseSchema po;
        po.purchaseOrderUid = poUid;
        po.purchaseNumber = "3001";
        po.storeUid = backend.script().storeUid;
        po.storeName = backend.script().storeName;
        po.supplierUid = "dev-supplier-1";
        po.supplierName = "Supplier AS";
        po.status = api::PurchaseOrderStatusENUM::sentToSupplier;
        backend.tenant().purchaseOrders << po;
        setSmsExtension(true);
    }
    void TearDown() override {
        ItemsActionServices::installSerialnumberInput(nullptr);
        OrderScreensFixture::TearDown();
    }

    api::PurchaseOrderResponseSchema &demoPo() {
        for (auto &po : backend.tenant().purchaseOrders)
            if (po.purchaseOrderUid == poUid) return po;
        throw std::runtime_error("no purchase order");
    }
    // A line of the purchase order; quantities in hundredths.
    api::PurchaseOrderItemResponseSchema &addPoLine(const QString &uid, const QString &name, qint64 ordered,
                                                    qint64 received = 0, bool serial = false) {
        api::PurchaseOrderItemResponseSchema line;
        line.purchaseOrderItemUid = uid;
        line.productUid = "product-" + uid;
        line.productName = name;
        line.productSku = "SKU-" + uid;
        line.productSerialNoRequired = serial ? api::SerialNoRequiredENUM::onReceive : api::SerialNoRequiredENUM::no;
        line.quantityOrdered = ordered;
        line.quantityReceived = received;
        line.unitCost = 1000;
        line.sortOrder = demoPo().items.size() + 1;
        demoPo().items << line;
        return demoPo().items.last();
    }
    // A customer order "order-<number>" with one line reserved on the purchase order line.
    OrderItemReservation reserve(const QString &poLine, const QString &number, qint64 quantity,
                                 const QString &mobile = "+4791000000") {
        api::OrderResponseSchema *o = backend.tenant().order("order-" + number);
        if (!o) {
            o = &addOrder(number);
            o->customerUid = "customer-" + number;
            o->customerContact.mobile = mobile;
            o->customerAddress.displayName = "Customer " + number;
        }
        api::OrderItemResponseSchema item;
        item.orderItemUid = "order-" + number + "-" + QString::number(o->items.size() + 1);
        item.name = "Line of " + number;
        item.quantityOrdered = quantity;
        item.quantityReserved = quantity;
        o->items << item;
        const OrderItemReservation r{o->orderUid, item.orderItemUid, number, quantity, SalesReservationTypeENUM::purchaseorder};
        for (auto &line : demoPo().items)
            if (line.purchaseOrderItemUid == poLine)
                line.reservations << api::OrderItemReservationSchema{r.orderUid, r.orderItemUid, r.orderNumber,
                                                                     r.quantity, api::SalesReservationTypeENUM::purchaseorder};
        return r;
    }
    // A user of the device's store with that tenant role signed in.
    void signInWithRole(TenantRoleENUM role) {
        auto tenantUser = std::make_shared<TenantUser>();
        tenantUser->role = role;
        TeskalUser user;
        user.userName = QStringLiteral("seller");
        user.tenantUid = backend.script().tenantUid;
        user.storeUid = backend.script().storeUid;
        user.tenantUser = tenantUser;
        UserManager::instance().setUser(user);
    }
    void setSmsExtension(bool on) {
        DeviceInfo info = manager->deviceInfo();
        info.tenantInfo.extensions.removeIf([](const TenantExtension &e) { return e.code == ExtensionCodeENUM::sms; });
        if (on) info.tenantInfo.extensions << TenantExtension{"SMS", true, ExtensionCodeENUM::sms, "ext-sms"};
        runTask(manager->setDeviceInfo(info));
    }
    void setDeliveryTemplate(const QString &text) {
        api::TransactionTemplateResponseSchema t;
        t.type = kSmsDeliveryConfirmationTemplate;
        t.name = t.type;
        t.template_ = text;
        t.templateUid = "template-delivery-confirmation";
        backend.tenant().templates << t;
    }
    QWidget *shown(const char *name) const {
        for (QWidget *w : window->findChildren<QWidget *>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    QStringList requestLines() const {
        QStringList out;
        for (const auto &r : backend.requests()) {
            QString path = r.path;
            path.replace(backend.script().tenantUid, "T").replace(backend.script().storeUid, "S");
            out << QString::fromLatin1(r.method) + u' ' + path;
        }
        return out;
    }

    ScriptedSerialnumberInput serials;
};

} // namespace palvik::test
