// The discount dialog's state holder: selection, type, value and reason, the package split,
// and the writes, each followed by a read of the whole order.
#include "features/sale/features/discount/discount_cubit.h"

#include "api/device_context.h"
#include "core/api_number_helpers.h"
#include "data/repository/order_repository.h"
#include "features/sale/features/discount/package_price_discount_util.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {
namespace {

std::optional<qint64> packagePriceOf(const QString &input) {
    if (input.isEmpty()) return std::nullopt;
    try {
        return parseStringToApiDecimalValue(input);
    } catch (...) {
        return std::nullopt;
    }
}

bool isOwnDiscount(const OrderDiscount &d) {
    return d.origin == DiscountOriginENUM::manual || d.origin == DiscountOriginENUM::priceReduction;
}

} // namespace

DiscountCubit::DiscountCubit(Order order, OrderRepository &orderRepository, QList<DeviceReason> discountReasons,
                             std::optional<QString> preselectedOrderItemUid, QObject *parent)
    : Cubit<DiscountState>(DiscountState{}, parent), initialOrder_(std::move(order)),
      orderRepository_(orderRepository), preselectedOrderItemUid_(std::move(preselectedOrderItemUid)) {
    DiscountState s;
    s.discountReasons = std::move(discountReasons);
    emit(std::move(s));
    onInit();
}

void DiscountCubit::onInit() {
    DiscountType type = DiscountType::percentage;
    if (preselectedOrderItemUid_) {
        for (const OrderItem &line : initialOrder_.items)
            if (line.orderItemUid == *preselectedOrderItemUid_ && line.totalDiscountAmount != 0 &&
                line.itemDiscountPercentage <= 0)
                type = DiscountType::amount;
    }
    DiscountState s = state().next();
    s.type = type;
    s.order = initialOrder_;
    s.selectedItems = preselectedOrderItemUid_ ? QList<QString>{*preselectedOrderItemUid_} : QList<QString>{};
    emit(std::move(s));
}

QMap<QString, qint64> DiscountCubit::calculateOrderItemPackagePriceDiscounts(const DiscountState &s,
                                                                            std::optional<qint64> packagePrice,
                                                                            const QList<OrderItem> &lines) const {
    if (s.type != DiscountType::packagePrice || lines.isEmpty()) return {};
    const std::optional<qint64> price = packagePrice ? packagePrice : packagePriceOf(s.discountInput);
    if (!price) return {};
    QList<PackagePriceLine> records;
    for (const OrderItem &line : lines) records.append({line.itemPrice, line.orderItemUid, line.quantityOrdered});
    return PackagePriceDiscountUtil::calculateUnitDiscounts(records, *price);
}

void DiscountCubit::onItemSelectionToggled(const OrderItem &line) {
    DiscountState s = state().next();
    if (s.selectedItems.contains(line.orderItemUid)) s.selectedItems.removeAll(line.orderItemUid);
    else s.selectedItems.append(line.orderItemUid);
    QList<OrderItem> selected;
    for (const OrderItem &l : s.selectableOrderItems())
        if (s.selectedItems.contains(l.orderItemUid)) selected.append(l);
    s.packagePriceItemDiscounts = calculateOrderItemPackagePriceDiscounts(s, std::nullopt, selected);
    emit(std::move(s));
}

void DiscountCubit::onItemAllSelectionToggled() {
    DiscountState s = state().next();
    if (s.isAllSelected()) {
        s.selectedItems.clear();
    } else {
        s.selectedItems.clear();
        for (const OrderItem &l : s.selectableOrderItems()) s.selectedItems.append(l.orderItemUid);
    }
    s.packagePriceItemDiscounts = calculateOrderItemPackagePriceDiscounts(s, std::nullopt, s.selectedOrderItems());
    emit(std::move(s));
}

void DiscountCubit::onDiscountTypeChanged(DiscountType type) {
    DiscountState s = state().next();
    s.type = type;
    s.discountInput.clear();
    s.packagePriceItemDiscounts.clear();
    emit(std::move(s));
}

void DiscountCubit::onDiscountInputChanged(const QString &text) {
    DiscountState s = state().next();
    s.discountInput = text;
    if (s.type == DiscountType::packagePrice && !text.isEmpty())
        s.packagePriceItemDiscounts =
            calculateOrderItemPackagePriceDiscounts(s, packagePriceOf(text), s.selectedOrderItems());
    emit(std::move(s));
}

void DiscountCubit::onDiscountReasonChanged(std::optional<QString> code) {
    DiscountState s = state().next();
    s.reasonCode = wrapped(std::move(code));
    emit(std::move(s));
}

void DiscountCubit::onDiscountReferenceChanged(const QString &text) {
    DiscountState s = state().next();
    s.reasonReference = wrapped(std::optional<QString>(text.trimmed()));
    emit(std::move(s));
}

QCoro::Task<> DiscountCubit::refresh(QString tenantUid) {
    QPointer self(this);
    Order order = co_await orderRepository_.getOrder(initialOrder_.orderUid, initialOrder_.storeUid, tenantUid);
    if (!self) co_return;
    DiscountState s = state().next();
    s.order = std::move(order);
    emit(std::move(s));
}

QCoro::Task<> DiscountCubit::refreshBestEffort(QString tenantUid) {
    QPointer self(this);
    try {
        co_await refresh(tenantUid);
    } catch (...) {
    }
    if (!self) co_return;
}

QCoro::Task<> DiscountCubit::setDiscount(QString orderItemUid, QString tenantUid) {
    const DiscountState s = state();
    // The dialog's own discount on the line, also when a campaign's comes first: a second
    // confirmation changes it instead of stacking another manual discount beside the campaign.
    std::optional<OrderDiscount> existing;
    if (s.order)
        for (const OrderDiscount &d : s.order->discounts)
            if (d.orderItemUids.contains(orderItemUid) && isOwnDiscount(d)) {
                existing = d;
                break;
            }
    const bool own = existing.has_value();
    const bool package = s.type == DiscountType::packagePrice;
    const qint64 amount = package ? s.packagePriceItemDiscounts.value(orderItemUid, 0)
                                  : parseStringToApiDecimalValue(s.discountInput);
    const DiscountTypeENUM type = s.type == DiscountType::percentage ? DiscountTypeENUM::percentage
                                                                     : DiscountTypeENUM::amount;
    if (package && amount == 0) {
        if (own)
            co_await orderRepository_.deleteOrderDiscount(existing->orderDiscountUid, initialOrder_.orderUid,
                                                          initialOrder_.storeUid, tenantUid);
        co_return;
    }
    if (own) {
        OrderDiscountUpdate change;
        change.type = type;
        change.amount = amount;
        change.origin = DiscountOriginENUM::manual;
        change.orderItemUid = orderItemUid;
        change.discountReasonCode = s.reasonCode.value;
        change.discountReference =
            s.requireReasonReference() ? s.reasonReference.value.value_or(QString()) : QString();
        co_await orderRepository_.updateOrderDiscount(change, existing->orderDiscountUid, initialOrder_.orderUid,
                                                      initialOrder_.storeUid, tenantUid);
    } else {
        OrderDiscountCreate create;
        create.type = type;
        create.amount = amount;
        create.origin = DiscountOriginENUM::manual;
        create.orderItemUid = orderItemUid;
        create.discountReasonCode = s.reasonCode.value;
        create.discountReference = s.reasonReference.value;
        co_await orderRepository_.addDiscountToOrder(create, initialOrder_.orderUid, initialOrder_.storeUid,
                                                     tenantUid);
    }
}

QCoro::Task<> DiscountCubit::runAction(AsyncState<> DiscountState::*status,
                                       std::function<QCoro::Task<>(QString tenantUid)> writes) {
    QPointer self(this);
    DiscountState working = state().next();
    working.*status = AsyncState<>::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    QString tenantUid;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        co_await writes(tenantUid);
        if (!self) co_return;
        co_await refresh(tenantUid);
        if (!self) co_return;
        DiscountState done = state().next();
        done.*status = AsyncState<>::complete();
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    // Some lines may have changed, or a write whose answer was lost went through: show what
    // the backend holds, so that a second try changes those discounts instead of adding more.
    co_await refreshBestEffort(tenantUid);
    if (!self) co_return;
    DiscountState failed = state().next();
    failed.*status = AsyncState<>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

QCoro::Task<> DiscountCubit::onSubmitted() {
    // A second confirmation while the first writes would write the lines twice.
    if (state().orderDiscountUpdateState.isInProgress() || state().orderDiscountRemoveState.isInProgress())
        co_return;
    // Built first: a temporary made inside the await is destroyed twice by this compiler.
    const std::function<QCoro::Task<>(QString)> writes = [this](QString tenantUid) -> QCoro::Task<> {
        QPointer self(this);
        const QList<OrderItem> lines = state().selectedOrderItems();
        for (const OrderItem &line : lines) {
            const QString uid = line.orderItemUid;
            co_await setDiscount(uid, tenantUid);
            if (!self) co_return;
        }
    };
    co_await runAction(&DiscountState::orderDiscountUpdateState, writes);
}

QCoro::Task<> DiscountCubit::onDiscountDeleted() {
    if (state().orderDiscountUpdateState.isInProgress() || state().orderDiscountRemoveState.isInProgress())
        co_return;
    // Built first: a temporary made inside the await is destroyed twice by this compiler.
    const std::function<QCoro::Task<>(QString)> writes = [this](QString tenantUid) -> QCoro::Task<> {
        QPointer self(this);
        const QList<QString> selected = state().selectedItems;
        for (const QString &uid : selected) {
            const std::optional<OrderDiscount> discount = state().orderItemDiscount(uid);
            if (!discount) continue;
            const QString discountUid = discount->orderDiscountUid;
            co_await orderRepository_.deleteOrderDiscount(discountUid, initialOrder_.orderUid,
                                                          initialOrder_.storeUid, tenantUid);
            if (!self) co_return;
        }
    };
    co_await runAction(&DiscountState::orderDiscountRemoveState, writes);
}

QCoro::Task<> DiscountCubit::onCampaignCodeDiscountActivated(QString code) {
    if (state().orderCampaignCodeActivationState.isInProgress()) co_return;
    // Built first: a temporary made inside the await is destroyed twice by this compiler.
    const std::function<QCoro::Task<>(QString)> writes = [this, code](QString tenantUid) -> QCoro::Task<> {
        OrderDiscountCreate create;
        create.discountCode = code.trimmed();
        create.origin = DiscountOriginENUM::campaign;
        co_await orderRepository_.addDiscountToOrder(create, initialOrder_.orderUid, initialOrder_.storeUid,
                                                     tenantUid);
    };
    co_await runAction(&DiscountState::orderCampaignCodeActivationState, writes);
}

QCoro::Task<> DiscountCubit::onCampaignCodeDiscountRemoved(QString orderDiscountUid) {
    // Built first: a temporary made inside the await is destroyed twice by this compiler.
    const std::function<QCoro::Task<>(QString)> writes = [this, orderDiscountUid](QString tenantUid) -> QCoro::Task<> {
        co_await orderRepository_.deleteOrderDiscount(orderDiscountUid, initialOrder_.orderUid,
                                                      initialOrder_.storeUid, tenantUid);
    };
    co_await runAction(&DiscountState::orderCampaignCodeRemoveState, writes);
}

} // namespace palvik
