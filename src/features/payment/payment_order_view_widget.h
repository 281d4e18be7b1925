// PaymentOrderViewWidget: the order being paid, beside the payment steps: its information,
// customer (changed here while allowed), notes, totals, lines and settlements (removed here).
#pragma once

#include "features/payment/order_payment_cubit.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace palvik {

class GlobalOrderSettlementsSectionWidget;
class GlobalOrderTotalsRowWidget;
class GlobalOrderCustomerSectionWidget;
class GlobalOrderItemsSectionsWidget;

// What the totals row shows of the payment: the settled total, the remaining amount (none for
// an incoming payment and for a complete order with nothing left) and the change (none for an
// incoming payment).
struct PaymentOrderTotals {
    qint64 settled = 0;
    std::optional<qint64> remaining;
    std::optional<qint64> change;
    bool operator==(const PaymentOrderTotals &) const = default;
};
PaymentOrderTotals paymentOrderTotals(const PaymentData &data);
// The settlements listed: the receipt's or the order's, without those in progress.
QList<Settlement> paymentOrderSettlements(const PaymentData &data);

class PaymentOrderViewWidget : public QWidget {
    Q_OBJECT
public:
    explicit PaymentOrderViewWidget(OrderPaymentCubit &payment, QWidget *parent = nullptr);

    GlobalOrderCustomerSectionWidget *customerSection() const { return customer_; }
    GlobalOrderTotalsRowWidget *totalsRow() const { return totals_; }
    GlobalOrderSettlementsSectionWidget *settlementsSection() const { return settlements_; }

    QCoro::Task<> onChangeCustomer();
    QCoro::Task<> onRemoveSettlement(Settlement settlement);

private:
    void rebuild();
    void rebuildItems();
    GlobalOrderItemsSectionsWidget *buildItems(const OrderPaymentState &state) const;

    QPointer<OrderPaymentCubit> payment_;
    QVBoxLayout *layout_;
    // The sections of the last build.
    GlobalOrderCustomerSectionWidget *customer_ = nullptr;
    GlobalOrderTotalsRowWidget *totals_ = nullptr;
    GlobalOrderItemsSectionsWidget *items_ = nullptr;
    GlobalOrderSettlementsSectionWidget *settlements_ = nullptr;
};

} // namespace palvik
