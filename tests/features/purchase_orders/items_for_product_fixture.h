// The items-for-product screens over the stand-in: the demo store's open purchase orders, another
// store's incoming purchase order ("Oslo Sentrum"), the inter-store trade extension on cue, and
// the requests the screens made.
#pragma once

#include "api/gen/purchase_order_response_schema.h"
#include "features/orders/order_search_fixture.h"

namespace palvik::test {

class ItemsForProductFixture : public OrderScreensFixture {
protected:
    static constexpr const char *otherStore = "dev-store-oslo";

    QString product(int index) { return backend.tenant().products[index].record.productUid; }
    QString productName(int index) { return backend.tenant().products[index].record.name; }

    void setInterStoreExtension(bool on) {
        DeviceInfo info = manager->deviceInfo();
        info.tenantInfo.extensions.removeIf([](const TenantExtension &e) { return e.code == ExtensionCodeENUM::interStoreTrade; });
        if (on) info.tenantInfo.extensions << TenantExtension{"Inter-store", true, ExtensionCodeENUM::interStoreTrade, "ext-is"};
        runTask(manager->setDeviceInfo(info));
    }

    // An incoming purchase order of another store with one line of the product.
    api::PurchaseOrderResponseSchema &addOtherStoreOrder(const QString &storeUid, const QString &storeName,
                                                         int productIndex, qint64 ordered, const QString &number) {
        backend.tenant().otherStores.insert(storeUid, storeName);
        api::PurchaseOrderResponseSchema po = backend.tenant().purchaseOrders.at(1); // dev-po-1002, sent
        po.purchaseOrderUid = "other-po-" + number;
        po.purchaseNumber = number;
        po.storeUid = storeUid;
        po.storeName = storeName;
        po.items.first().purchaseOrderItemUid = "other-po-" + number + "-item-1";
        po.items.first().productUid = product(productIndex);
        po.items.first().productName = productName(productIndex);
        po.items.first().quantityOrdered = ordered;
        backend.tenant().purchaseOrders << po;
        return backend.tenant().purchaseOrders.last();
    }

    QList<devbackend::BackendRequest> requestsTo(const QString &suffix) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith(suffix)) out << r;
        return out;
    }
    QList<devbackend::BackendRequest> purchaseOrderSearches() const { return requestsTo("/purchase-orders/search"); }
    QList<devbackend::BackendRequest> interStoreReads() const { return requestsTo("/inter-store-purchases"); }
};

} // namespace palvik::test
