// SetCustomerAddressAsDeliveryAddressDialog: offers to write the order's customer address as the
// delivery address of the sale's deliveries; all of them are chosen at first. The write is the
// sale's; the dialog closes once it succeeded and stays with its choice after a failure.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/order/order_address.h"
#include "data/models/order_delivery/order_delivery.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonBody;
class GlobalListItem;
class SaleServices;
struct SaleState;

class SetCustomerAddressAsDeliveryAddressDialog : public GlobalDialog {
    Q_OBJECT
public:
    SetCustomerAddressAsDeliveryAddressDialog(SaleServices &sale, OrderAddress customerAddress,
                                              QList<OrderDeliveryWithDetails> deliveries, QWidget *parent = nullptr);
    ~SetCustomerAddressAsDeliveryAddressDialog() override;

    // Completes when the dialog closes; nothing without the sale's services.
    static QCoro::Task<> open(QWidget *from, OrderAddress customerAddress, QList<OrderDeliveryWithDetails> deliveries);

    const QList<QString> &selectedDeliveryUids() const { return selected_; }
    GlobalButtonBody *updateButton() const { return update_; }
    GlobalButtonBody *cancelButton() const { return cancel_; }
    const QList<GlobalListItem *> &rows() const { return rows_; }

private:
    void toggle(const QString &deliveryUid);
    void onUpdate();
    void onSaleState(const SaleState &previous, const SaleState &current);

    SaleServices &sale_;
    QList<OrderDeliveryWithDetails> deliveries_;
    QList<QString> selected_;
    QList<GlobalListItem *> rows_;
    GlobalButtonBody *update_ = nullptr;
    GlobalButtonBody *cancel_ = nullptr;
    bool overlayShown_ = false;
};

} // namespace palvik
