// The purchase order dialog's rules: what it offers for a purchase order, its amounts, and the
// lines in the order the tables show them.
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_state.h"

#include "api/device_context.h"
#include "app/device_manager.h"
#include "core/api_number_helpers.h"

#include <QSet>
#include <algorithm>

namespace palvik {

namespace {

using Status = PurchaseOrderStatusENUM;

bool deviceHasProductLabelPrinter() {
    try {
        return DeviceManager::instance().deviceInfo().hasProductLabelPrinter();
    } catch (...) {
        return false;
    }
}

double asNumber(qint64 apiDecimal) {
    const ApiNumber n = parseNumberFromApi(apiDecimal);
    return std::holds_alternative<qint64>(n) ? double(std::get<qint64>(n)) : std::get<double>(n);
}

} // namespace

PurchaseOrderOpenState PurchaseOrderOpenState::next() const {
    PurchaseOrderOpenState copy = *this;
    copy.updateStatusState = {};
    copy.updateGeneralDataState = {};
    copy.sendOrderToEmailState = {};
    copy.downloadOrderAsPdfState = {};
    copy.printOrderAsPdfState = {};
    copy.archiveOrderState = {};
    copy.setToInTransitState = {};
    copy.setToPartiallyReceivedState = {};
    copy.deleteOrderState = {};
    copy.refreshPurchaseOrderState = {};
    copy.addItemState = {};
    copy.addPastedTableItemsState = {};
    copy.updateItemState = {};
    copy.deleteItemState = {};
    copy.updateSupplierProductPurchasePriceState = {};
    copy.promptUpdateSupplierProductPurchasePriceState = {};
    copy.recalculateFreightCostState = {};
    return copy;
}

bool PurchaseOrderOpenState::hasReceivedReceivements() const {
    const QList<PurchaseOrderItem> &lines = order().items;
    return std::any_of(lines.begin(), lines.end(), [](const PurchaseOrderItem &l) { return l.quantityReceived > 0; });
}

PurchaseOrderPrimaryActionENUM PurchaseOrderOpenState::primaryAction() const {
    const Status status = order().status;
    if (status == Status::partiallyReceived)
        return hasReceivedReceivements() ? PurchaseOrderPrimaryActionENUM::continue_
                                         : PurchaseOrderPrimaryActionENUM::receive;
    if (status == Status::new_ && order().hasItems()) return PurchaseOrderPrimaryActionENUM::continue_;
    if (status == Status::sentToSupplier || status == Status::inTransit) return PurchaseOrderPrimaryActionENUM::receive;
    return PurchaseOrderPrimaryActionENUM::none;
}

QList<PurchaseOrderActiveActionENUM> PurchaseOrderOpenState::continueActions() const {
    using A = PurchaseOrderActiveActionENUM;
    const Status status = order().status;
    if (status == Status::new_) return order().hasItems() ? QList<A>{A::sendToSupplier, A::directReceive} : QList<A>{};
    if (status == Status::partiallyReceived)
        return hasReceivedReceivements() ? QList<A>{A::receive, A::setAsReceived} : QList<A>{A::receive};
    return {};
}

bool PurchaseOrderOpenState::canShowConfirmReceivement() const {
    if (!hasOrder()) return false;
    const Status status = order().status;
    if (status == Status::sentToSupplier || status == Status::inTransit || status == Status::partiallyReceived)
        return true;
    return hasConfirmedReceivements();
}

bool PurchaseOrderOpenState::canSetPurchaseOrderToPartiallyReceived() const {
    return hasOrder() && order().status == Status::received;
}

bool PurchaseOrderOpenState::canSetPurchaseOrderToInTransit() const {
    return hasOrder() && order().status == Status::sentToSupplier;
}

bool PurchaseOrderOpenState::purchaseOrderIsNotComplete() const {
    return order().status != Status::received && order().status != Status::closed;
}

bool PurchaseOrderOpenState::canCompletePurchaseOrder() const {
    return hasOrder() && order().status == Status::partiallyReceived;
}

bool PurchaseOrderOpenState::canArchivePurchaseOrder() const {
    return order().status == Status::new_ || order().status == Status::sentToSupplier;
}

bool PurchaseOrderOpenState::canDeletePurchaseOrder() const {
    if (!hasOrder()) return false;
    if (order().status == Status::new_) return true;
    const QList<PurchaseOrderItem> &lines = order().items;
    return std::none_of(lines.begin(), lines.end(), [](const PurchaseOrderItem &l) { return l.hasReceivements(); });
}

bool PurchaseOrderOpenState::canCreateRMA() const {
    return order().status == Status::partiallyReceived || order().status == Status::received;
}

bool PurchaseOrderOpenState::canPrintProductLabels() const {
    if (!hasOrder()) return false;
    if (order().status != Status::partiallyReceived && order().status != Status::received) return false;
    return deviceHasProductLabelPrinter();
}

bool PurchaseOrderOpenState::canEditFreightCost() const {
    if (!hasOrder()) return false;
    const Status status = order().status;
    return status != Status::received && status != Status::closed && status != Status::cancelledBySupplier;
}

bool PurchaseOrderOpenState::canRecalculateFreightFromSupplierFreightPercentage() const {
    if (!hasOrder() || !canEditFreightCost()) return false;
    if (supplier.value().freightPercentage <= 0) return false;
    return freightCostCalculatedFromSupplierFreightPercentage() != order().freight;
}

qint64 PurchaseOrderOpenState::freightCostCalculatedFromSupplierFreightPercentage() const {
    const double percentage = asNumber(supplier.value().freightPercentage);
    return (toPrice(order().totalCostWithoutFreight()) * percentage / 100).asIntApiValue();
}

bool PurchaseOrderOpenState::hasNote() const { return hasOrder() && !order().note.isEmpty(); }

std::optional<QString> PurchaseOrderOpenState::actionError() const {
    for (const std::optional<QString> *error :
         {&updateStatusState.error, &updateGeneralDataState.error, &deleteOrderState.error, &archiveOrderState.error,
          &addItemState.error, &updateItemState.error, &sendOrderToEmailState.error, &deleteItemState.error,
          &downloadOrderAsPdfState.error, &printOrderAsPdfState.error, &refreshPurchaseOrderState.error})
        if (*error) return **error;
    return std::nullopt;
}

QString PurchaseOrderOpenState::deviceCurrencyCode() {
    DeviceContext *device = DeviceContext::current();
    if (!device) return {};
    try {
        return device->currencyCode();
    } catch (...) {
        return {};
    }
}

QString PurchaseOrderOpenState::currencyCode() const {
    if (hasOrder() && !order().currency.code.isEmpty()) return order().currency.code;
    return deviceCurrencyCode();
}

bool PurchaseOrderOpenState::isCurrencyDefault() const { return currencyCode() == deviceCurrencyCode(); }

qint64 PurchaseOrderOpenState::currencyExchangeRate() const { return hasOrder() ? order().currency.exchangeRate : 1; }

qint64 PurchaseOrderOpenState::supplierDisountRate() const { return hasOrder() ? order().discountRate : 0; }

Price PurchaseOrderOpenState::totalCost() const { return toPrice(order().totalCost()); }

Price PurchaseOrderOpenState::totalCostInDefaultCurrency() const { return toPrice(order().totalCostInLocalCurrency()); }

QList<PurchaseOrderItem> PurchaseOrderOpenState::sortedItems(QList<PurchaseOrderItem> lines) const {
    using S = PurchaseOrderItemSortingSetting;
    const auto by = [&lines](auto less) { std::stable_sort(lines.begin(), lines.end(), less); };
    switch (itemSortingSetting) {
    case S::manual:
        break;
    case S::dateAdded:
        by([](const PurchaseOrderItem &a, const PurchaseOrderItem &b) { return a.createdAt.isBefore(b.createdAt); });
        break;
    case S::productName:
        by([](const PurchaseOrderItem &a, const PurchaseOrderItem &b) {
            return a.productName.toLower() < b.productName.toLower();
        });
        break;
    case S::productSku:
        by([](const PurchaseOrderItem &a, const PurchaseOrderItem &b) {
            return a.productSku.toLower() < b.productSku.toLower();
        });
        break;
    case S::quantityOrdered:
        by([](const PurchaseOrderItem &a, const PurchaseOrderItem &b) { return a.quantityOrdered > b.quantityOrdered; });
        break;
    }
    return lines;
}

QList<PurchaseOrderItem> PurchaseOrderOpenState::groupPackageItems(const QList<PurchaseOrderItem> &sorted) {
    if (sorted.isEmpty()) return {};
    QSet<QString> uids;
    for (const PurchaseOrderItem &line : sorted) uids.insert(line.purchaseOrderItemUid);
    QSet<QString> components;
    QHash<QString, QList<PurchaseOrderItem>> byParent;
    for (const PurchaseOrderItem &line : sorted) {
        const std::optional<QString> parent = line.packageParentPurchaseOrderItemUid();
        if (!parent || !uids.contains(*parent)) continue;
        components.insert(line.purchaseOrderItemUid);
        byParent[*parent] << line;
    }
    QList<PurchaseOrderItem> out;
    QSet<QString> seen;
    for (const PurchaseOrderItem &line : sorted) {
        if (components.contains(line.purchaseOrderItemUid)) continue;
        if (seen.contains(line.purchaseOrderItemUid)) continue;
        out << line;
        seen.insert(line.purchaseOrderItemUid);
        QList<PurchaseOrderItem> children = byParent.value(line.purchaseOrderItemUid);
        std::stable_sort(children.begin(), children.end(),
                         [](const PurchaseOrderItem &a, const PurchaseOrderItem &b) { return a.sortOrder < b.sortOrder; });
        for (const PurchaseOrderItem &child : children) {
            if (seen.contains(child.purchaseOrderItemUid)) continue;
            out << child;
            seen.insert(child.purchaseOrderItemUid);
        }
    }
    return out;
}

QList<PurchaseOrderItem> PurchaseOrderOpenState::items() const { return groupPackageItems(sortedItems(order().items)); }

bool PurchaseOrderOpenState::canDeleteItem(const PurchaseOrderItem &line) const {
    return order().status != Status::closed && !line.hasReceivements();
}

std::optional<ReceivementItemForm>
PurchaseOrderOpenState::getReceivementItemForm(const QString &purchaseOrderItemUid) const {
    for (auto it = receivementItems.cbegin(); it != receivementItems.cend(); ++it)
        if (it.key().purchaseOrderItemUid == purchaseOrderItemUid) return it.value();
    return std::nullopt;
}

QList<LabelPrintProduct> PurchaseOrderOpenState::getLabelPrintDataFromItems() const {
    QList<LabelPrintProduct> out;
    if (!hasOrder()) return out;
    for (const PurchaseOrderItem &line : order().items) out << LabelPrintProduct::fromPurchaseOrderItem(line);
    return out;
}

QHash<PurchaseOrderItem, ReceivementItemForm> PurchaseOrderOpenState::receivementItemsOf(const PurchaseOrder &order) {
    QHash<PurchaseOrderItem, ReceivementItemForm> forms;
    for (const PurchaseOrderItem &line : order.items) forms.insert(line, ReceivementItemForm{line.unitCost});
    return forms;
}

} // namespace palvik
