// Best-fit allocation of requested quantities to purchase order lines, and the coverage of one
// purchase order for several products built on it: can this one order serve every request, and
// which of its lines serves which.
#pragma once

#include "data/models/purchase_and_receivement/purchase_order_item_with_order_info.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct PurchaseOrderAllocationLine {
    QString productUid;
    QString purchaseOrderItemUid;
    // Hundredths.
    qint64 quantityAvailable = 0;
};

struct PurchaseOrderAllocationRequest {
    QString productUid;
    qint64 quantity = 0;
};

// One line of a purchase order that carries a requested product.
struct PurchaseOrderCoverageInputLine {
    PurchaseOrderItemWithOrderInfo info;
    QString productName;
    QString productUid;
};

struct PurchaseOrderCoverageRequest {
    // The product name the caller knows.
    QString name;
    QString productUid;
    // Hundredths; absent counts as 0.
    std::optional<qint64> quantity;
};

// What one request gets from a purchase order: the allocated line, or when none the line with
// the most available, which only informs.
struct PurchaseOrderCoverageLine {
    QString productName;
    std::optional<qint64> quantityAvailable;
    std::optional<DateTime> estimatedDelivery;
    QString note;
    bool isCovered = false;

    bool operator==(const PurchaseOrderCoverageLine &) const = default;
};

struct PurchaseOrderCoverage {
    // The order's first line as passed in; it carries the order's number, status and dates.
    PurchaseOrderItemWithOrderInfo orderInfo;
    // One per request, in request order: the allocated line or none.
    QList<std::optional<PurchaseOrderItemWithOrderInfo>> selectedItems;
    QList<PurchaseOrderCoverageLine> lines;

    int coveredCount() const;
    bool coversAll() const { return coveredCount() == selectedItems.size(); }

    bool operator==(const PurchaseOrderCoverage &) const = default;
};

// Requests largest first, each to the line of its product with the smallest remaining quantity
// that still holds it (the first given on a tie); never split. One entry per request, in the
// order given: the allocated line's uid, none where nothing fits.
QList<std::optional<QString>> allocatePurchaseOrderLines(const QList<PurchaseOrderAllocationLine> &lines,
                                                         const QList<PurchaseOrderAllocationRequest> &requests);

// The coverage of ONE purchase order (its lines carrying any requested product); none without
// lines. Lines of an order that may not be reserved on yet offer nothing.
std::optional<PurchaseOrderCoverage> purchaseOrderCoverage(const QList<PurchaseOrderCoverageInputLine> &lines,
                                                           const QList<PurchaseOrderCoverageRequest> &requests);

} // namespace palvik
