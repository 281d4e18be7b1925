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

// The device manager that start-up installed (the one the currency code is read from too).
bool deviceHasProductLabelPrinter() {
    auto *installed = dynamic_cast<DeviceManager *>(DeviceContext::current());
    try {
        return (installed ? *installed : DeviceManager::instance()).deviceInfo().hasProductLabelPrinter();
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

namespace {

// The positions of lines in the setting's order; each key is worked out once per line (a big
// order sorts by name without lowering two names per comparison).
std::vector<int> poLineSortedPositions(const QList<PurchaseOrderItem> &lines, PurchaseOrderItemSortingSetting setting) {
    using S = PurchaseOrderItemSortingSetting;
    std::vector<int> order(size_t(lines.size()));
    for (int i = 0; i < int(order.size()); ++i) order[size_t(i)] = i;
    const auto byText = [&](auto keyOf) {
        std::vector<QString> keys;
        keys.reserve(order.size());
        for (const PurchaseOrderItem &line : lines) keys.push_back(keyOf(line).toLower());
        std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    };
    switch (setting) {
    case S::manual:
        break;
    case S::dateAdded:
        std::stable_sort(order.begin(), order.end(),
                         [&lines](int a, int b) { return lines[a].createdAt.isBefore(lines[b].createdAt); });
        break;
    case S::productName:
        byText([](const PurchaseOrderItem &l) { return l.productName; });
        break;
    case S::productSku:
        byText([](const PurchaseOrderItem &l) { return l.productSku; });
        break;
    case S::quantityOrdered:
        std::stable_sort(order.begin(), order.end(),
                         [&lines](int a, int b) { return lines[a].quantityOrdered > lines[b].quantityOrdered; });
        break;
    }
    return order;
}

// The positions of sorted lines with components right under their package line, each line once.
std::vector<int> poLineGroupedPositions(const QList<PurchaseOrderItem> &lines, const std::vector<int> &sorted) {
    bool anyComponent = false;
    for (const PurchaseOrderItem &line : lines) anyComponent = anyComponent || line.hasPackageParentLink();
    // One id per uid: the first position holding it.
    QHash<QString, int> idOf;
    idOf.reserve(lines.size());
    std::vector<int> id(size_t(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        const int first = idOf.value(lines[i].purchaseOrderItemUid, -1);
        if (first < 0) idOf.insert(lines[i].purchaseOrderItemUid, i);
        id[size_t(i)] = first < 0 ? i : first;
    }
    std::vector<int> parentOf(size_t(lines.size()), -1);
    std::vector<std::vector<int>> children(anyComponent ? size_t(lines.size()) : 0);
    if (anyComponent)
        for (int at : sorted) {
            const std::optional<QString> parent = lines[at].packageParentPurchaseOrderItemUid();
            if (!parent) continue;
            const auto found = idOf.constFind(*parent);
            if (found == idOf.cend()) continue;
            parentOf[size_t(at)] = *found;
            children[size_t(*found)].push_back(at);
        }
    std::vector<int> out;
    out.reserve(sorted.size());
    std::vector<bool> seen(size_t(lines.size()), false);
    for (int at : sorted) {
        if (parentOf[size_t(at)] >= 0 || seen[size_t(id[size_t(at)])]) continue;
        out.push_back(at);
        seen[size_t(id[size_t(at)])] = true;
        if (!anyComponent) continue;
        std::vector<int> kids = children[size_t(id[size_t(at)])];
        std::stable_sort(kids.begin(), kids.end(), [&lines](int a, int b) { return lines[a].sortOrder < lines[b].sortOrder; });
        for (int child : kids) {
            if (seen[size_t(id[size_t(child)])]) continue;
            out.push_back(child);
            seen[size_t(id[size_t(child)])] = true;
        }
    }
    return out;
}

QList<PurchaseOrderItem> poLinesAt(const QList<PurchaseOrderItem> &lines, const std::vector<int> &positions) {
    QList<PurchaseOrderItem> out;
    out.reserve(qsizetype(positions.size()));
    for (int at : positions) out << lines[at];
    return out;
}

} // namespace

QList<PurchaseOrderItem> PurchaseOrderOpenState::sortedItems(QList<PurchaseOrderItem> lines) const {
    return poLinesAt(lines, poLineSortedPositions(lines, itemSortingSetting));
}

QList<PurchaseOrderItem> PurchaseOrderOpenState::groupPackageItems(const QList<PurchaseOrderItem> &sorted) {
    std::vector<int> positions(size_t(sorted.size()));
    for (int i = 0; i < int(positions.size()); ++i) positions[size_t(i)] = i;
    return poLinesAt(sorted, poLineGroupedPositions(sorted, positions));
}

QList<PurchaseOrderItem> PurchaseOrderOpenState::items() const {
    const QList<PurchaseOrderItem> &lines = order().items;
    return poLinesAt(lines, poLineGroupedPositions(lines, poLineSortedPositions(lines, itemSortingSetting)));
}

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
