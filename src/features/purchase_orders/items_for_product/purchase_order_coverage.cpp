// The best-fit allocation and the coverage of a purchase order.
#include "features/purchase_orders/items_for_product/purchase_order_coverage.h"

#include <QHash>
#include <algorithm>
#include <numeric>
#include <vector>

namespace palvik {

namespace {

PurchaseOrderCoverageLine coverageLine(const PurchaseOrderCoverageInputLine *allocated,
                                       const QList<const PurchaseOrderCoverageInputLine *> &sameProductLines,
                                       const PurchaseOrderCoverageRequest &request) {
    const PurchaseOrderCoverageInputLine *shown = allocated;
    if (!shown) {
        for (const PurchaseOrderCoverageInputLine *line : sameProductLines)
            if (!shown || line->info.quantityAvailable > shown->info.quantityAvailable) shown = line;
    }
    PurchaseOrderCoverageLine result;
    result.isCovered = allocated != nullptr;
    if (!shown) {
        result.productName = request.name;
        return result;
    }
    result.productName = shown->productName.isEmpty() ? request.name : shown->productName;
    result.quantityAvailable = shown->info.quantityAvailable;
    result.estimatedDelivery = shown->info.expectedDeliveryDate;
    result.note = shown->info.note;
    return result;
}

} // namespace

int PurchaseOrderCoverage::coveredCount() const {
    return int(std::count_if(selectedItems.cbegin(), selectedItems.cend(), [](const auto &item) { return item.has_value(); }));
}

QList<std::optional<QString>> allocatePurchaseOrderLines(const QList<PurchaseOrderAllocationLine> &lines,
                                                         const QList<PurchaseOrderAllocationRequest> &requests) {
    // Lines sharing a uid share one remaining quantity, the last given value.
    QHash<QString, qint64> remaining;
    for (const PurchaseOrderAllocationLine &line : lines) remaining.insert(line.purchaseOrderItemUid, line.quantityAvailable);

    std::vector<qsizetype> order(size_t(requests.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Largest first: serving small requests first could leave a large one without a line.
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return requests.at(a).quantity > requests.at(b).quantity; });

    QList<std::optional<QString>> result(requests.size());
    for (const qsizetype index : order) {
        const PurchaseOrderAllocationRequest &request = requests.at(index);
        const PurchaseOrderAllocationLine *best = nullptr;
        qint64 bestRemaining = 0;
        for (const PurchaseOrderAllocationLine &line : lines) {
            if (line.productUid != request.productUid) continue;
            const qint64 left = remaining.value(line.purchaseOrderItemUid);
            if (left < request.quantity) continue;
            if (!best || left < bestRemaining) {
                best = &line;
                bestRemaining = left;
            }
        }
        if (!best) continue;
        result[index] = best->purchaseOrderItemUid;
        remaining[best->purchaseOrderItemUid] = bestRemaining - request.quantity;
    }
    return result;
}

std::optional<PurchaseOrderCoverage> purchaseOrderCoverage(const QList<PurchaseOrderCoverageInputLine> &lines,
                                                           const QList<PurchaseOrderCoverageRequest> &requests) {
    if (lines.isEmpty()) return std::nullopt;
    QList<const PurchaseOrderCoverageInputLine *> available;
    for (const PurchaseOrderCoverageInputLine &line : lines)
        if (line.info.isAvailableForReservation()) available << &line;

    QList<PurchaseOrderAllocationRequest> allocationRequests;
    for (const PurchaseOrderCoverageRequest &r : requests) allocationRequests << PurchaseOrderAllocationRequest{r.productUid, r.quantity.value_or(0)};
    QList<PurchaseOrderAllocationLine> allocationLines;
    for (const PurchaseOrderCoverageInputLine *line : available)
        allocationLines << PurchaseOrderAllocationLine{line->productUid, line->info.purchaseOrderItemUid, line->info.quantityAvailable};
    const QList<std::optional<QString>> allocated = allocatePurchaseOrderLines(allocationLines, allocationRequests);

    PurchaseOrderCoverage coverage;
    coverage.orderInfo = lines.first().info;
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const PurchaseOrderCoverageInputLine *line = nullptr;
        if (const std::optional<QString> &uid = allocated.at(i)) {
            const auto it = std::find_if(available.cbegin(), available.cend(),
                                         [&](const PurchaseOrderCoverageInputLine *l) { return l->info.purchaseOrderItemUid == *uid; });
            if (it != available.cend()) line = *it;
        }
        coverage.selectedItems << (line ? std::optional<PurchaseOrderItemWithOrderInfo>(line->info) : std::nullopt);
        QList<const PurchaseOrderCoverageInputLine *> sameProduct;
        for (const PurchaseOrderCoverageInputLine &l : lines)
            if (l.productUid == requests.at(i).productUid) sameProduct << &l;
        coverage.lines << coverageLine(line, sameProduct, requests.at(i));
    }
    return coverage;
}

} // namespace palvik
