// PurchaseOrderItemsForProductCubit: reads what can serve a demand. One product: the store's own
// open purchase order lines of it at once, other stores' goods on the first switch to them (only
// with the inter-store trade extension); forced availabilities replace both. Several products:
// the store's open purchase orders, each with its coverage of all of them.
#pragma once

#include "core/cubit.h"
#include "features/purchase_orders/items_for_product/purchase_order_items_for_product_state.h"
#include "features/purchase_orders/purchase_order_services.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class PurchaseRepository;

struct PurchaseOrderItemsForProductCubitArgs {
    // Not empty.
    QList<PurchaseOrderItemsForProductEntry> products;
    QString storeUid;
    bool defaultOnlyShowAvailable = false;
    std::optional<QList<InterStorePurchaseAvailability>> forceInterStoreAvailabilities;
    // The purchase order line the demand is reserved on.
    std::optional<QString> preselectedPurchaseOrderItemUid;
};

class PurchaseOrderItemsForProductCubit final : public Cubit<PurchaseOrderItemsForProductState> {
    Q_OBJECT
public:
    // Starts reading at once.
    PurchaseOrderItemsForProductCubit(PurchaseOrderItemsForProductCubitArgs args, PurchaseRepository &repository,
                                      QObject *parent = nullptr);

    const QString &productUid() const { return args_.products.first().productUid; }
    std::optional<qint64> quantity() const { return args_.products.first().quantity; }
    bool hasForcedAvailabilities() const { return args_.forceInterStoreAvailabilities.has_value(); }
    const QList<PurchaseOrderItemsForProductEntry> &products() const { return args_.products; }

    // Everything again, other stores' goods too.
    QCoro::Task<> onRefresh();
    // Only the read of what is shown.
    QCoro::Task<> retry();
    void onSourceChanged(PurchaseOrderSelectionSource source);
    void onShowCostPriceChanged(bool value);
    void onMyStoreShowOnlyAvailableChanged(bool value);

    // The tenant trades between stores (read from the device information).
    static bool tenantHasInterStoreTradeExtension();

private:
    QCoro::Task<> init(bool loadAll = false);
    QCoro::Task<QList<PurchaseOrder>> searchPurchaseOrders(QList<QString> productUids);
    QCoro::Task<QList<PurchaseOrderItemWithOrderInfo>> fetchPurchaseOrderItemsForProduct();
    QCoro::Task<> fetchInterStorePurchaseAvailability();
    QCoro::Task<> loadPurchaseOrdersForProducts();
    void setInterStoreItems(const QList<InterStorePurchaseAvailability> &availabilities);
    void change(const std::function<void(PurchaseOrderItemsForProductState &)> &edit);

    PurchaseOrderItemsForProductCubitArgs args_;
    PurchaseRepository &repository_;
};

} // namespace palvik
