// PurchaseOrderSearchFilter: the criteria of the tenant-wide purchase order search, each with
// whether the user sees it, its three presets (adding lines, return-to-supplier orders, the
// receivement page) and the search request it becomes.
#pragma once

#include "core/ui/list/filter_value.h"
#include "data/models/enums/products_enums.h"
#include "data/models/enums/screens_enum_operations.h"
#include "data/models/product/product.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/purchase_order_requests.h"
#include "data/models/supplier/supplier.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct PurchaseOrderSearchFilter : BaseFilter {
    // Empty: every store of the organisation.
    ListFilterValue<QString> storeUids;
    ListFilterValue<PurchaseOrderStatusENUM> status;
    NullableFilterValue<Supplier> supplier;
    NullableFilterValue<Product> product;
    NullableFilterValue<DateRange> createdAt;
    NullableFilterValue<bool> hasConfirmedReceivements;

    // What copyWith changes; an absent member keeps that criterion, a Wrapped of nothing clears it.
    struct Change {
        std::optional<QList<QString>> storeUids;
        std::optional<QList<PurchaseOrderStatusENUM>> status;
        std::optional<Wrapped<Supplier>> supplier;
        std::optional<Wrapped<Product>> product;
        std::optional<Wrapped<DateRange>> createdAt;
        std::optional<Wrapped<bool>> hasConfirmedReceivements;
    };
    // Show flags stay as they are.
    PurchaseOrderSearchFilter copyWith(const Change &change) const;

    QList<const FilterValueBase *> filterValues() const override;
    bool operator==(const PurchaseOrderSearchFilter &o) const { return equals(o); }

    // Every criterion applies whether shown or not; the organisation of the device's store and
    // the query always go along.
    PurchaseOrderTenantSearch toTenantPurchaseOrderSearch(const QString &query) const;
    // Whether the criteria the user cannot see let the purchase order through (a preset's fixed
    // statuses, say); the shown ones are the user's to change.
    bool admitsByHiddenCriteria(const PurchaseOrder &purchaseOrder) const;

    // Built from the device's store on every call.
    static PurchaseOrderSearchFilter purchase();
    static PurchaseOrderSearchFilter rma();
    static PurchaseOrderSearchFilter receivement();
};

} // namespace palvik
