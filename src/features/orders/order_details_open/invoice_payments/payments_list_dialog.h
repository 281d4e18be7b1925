// PaymentsListDialog: the payments registered on one invoice settlement of an order, with a
// print button for a payment that has a receipt (a copy of that receipt only).
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/order/order.h"
#include "data/models/payment/settlement.h"

#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class DeviceManager;
class OrderRepository;
class PaymentsListCubit;
struct PaymentsListState;

class PaymentsListDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "PaymentsListDialog";
    static constexpr int dialogWidth = 1000;

    PaymentsListDialog(OrderRepository &orderRepository, DeviceManager &device, Order order, Settlement settlement,
                       QWidget *parent = nullptr);
    ~PaymentsListDialog() override;

    // Completes when the dialog closes.
    static QCoro::Task<> open(QWidget *from, Order order, Settlement settlement);

    PaymentsListCubit &cubit() const { return *cubit_; }
    // The rows shown now (the header not counted).
    QList<QWidget *> rows() const { return rows_; }

private:
    void show(const PaymentsListState &state);
    QWidget *buildTable(const PaymentsListState &state);
    QCoro::Task<> printReceipt(QString receiptUid);

    PaymentsListCubit *cubit_ = nullptr;
    QVBoxLayout *column_ = nullptr;
    QWidget *current_ = nullptr;
    QList<QWidget *> rows_;
};

} // namespace palvik
