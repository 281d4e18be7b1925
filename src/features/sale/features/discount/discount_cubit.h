// DiscountCubit: the state holder of the sale discount dialog. It writes one order discount
// per selected line, removes them, adds and removes campaign codes, and reads the whole order
// again after each action.
#pragma once

#include "core/cubit.h"
#include "features/sale/features/discount/discount_state.h"

#include <qcoro/qcorotask.h>

#include <functional>

namespace palvik {

class OrderRepository;

class DiscountCubit final : public Cubit<DiscountState> {
public:
    DiscountCubit(Order order, OrderRepository &orderRepository, QList<DeviceReason> discountReasons,
                  std::optional<QString> preselectedOrderItemUid, QObject *parent = nullptr);

    void onInit();
    void onItemSelectionToggled(const OrderItem &line);
    void onItemAllSelectionToggled();
    void onDiscountTypeChanged(DiscountType type);
    void onDiscountInputChanged(const QString &text);
    void onDiscountReasonChanged(std::optional<QString> code);
    void onDiscountReferenceChanged(const QString &text);

    QCoro::Task<> onSubmitted();
    QCoro::Task<> onDiscountDeleted();
    QCoro::Task<> onCampaignCodeDiscountActivated(QString code);
    QCoro::Task<> onCampaignCodeDiscountRemoved(QString orderDiscountUid);

private:
    QMap<QString, qint64> calculateOrderItemPackagePriceDiscounts(const DiscountState &s,
                                                                   std::optional<qint64> packagePrice,
                                                                   const QList<OrderItem> &lines) const;
    QCoro::Task<> setDiscount(QString orderItemUid, QString tenantUid);
    // One backend action: its status in progress, the writes, the order read again, the status
    // complete; after a failure the order is read again as far as it can be, then the error.
    QCoro::Task<> runAction(AsyncState<> DiscountState::*status,
                            std::function<QCoro::Task<>(QString tenantUid)> writes);
    // Reads the order again and emits it, keeping the given statuses.
    QCoro::Task<> refresh(QString tenantUid);
    // After a failed action: the order as the backend now holds it, when it can be read.
    QCoro::Task<> refreshBestEffort(QString tenantUid);

    const Order initialOrder_;
    OrderRepository &orderRepository_;
    const std::optional<QString> preselectedOrderItemUid_;
};

} // namespace palvik
