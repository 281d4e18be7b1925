// OrderItemsMissingSerialNumberDialog: the lines that still lack a serial number before a
// payment, following the sale as serial numbers are entered; a row opens the sale's serial
// number input, and the dialog closes itself once the last one is given.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/order/order_item.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

class QScrollArea;
class QVBoxLayout;

namespace palvik {

class GlobalListItem;
class SaleServices;

class OrderItemsMissingSerialNumberDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr int maxListHeight = 500;

    OrderItemsMissingSerialNumberDialog(SaleServices &sale, const QList<OrderItem> &orderItems,
                                        QWidget *parent = nullptr);

    // Completes when the dialog closes; at once without installed sale services.
    static QCoro::Task<> open(QWidget *from, QList<OrderItem> orderItems);

    // The given lines that lack a serial number in the sale now.
    const QList<OrderItem> &shownItems() const { return shown_; }
    const QList<GlobalListItem *> &rows() const { return rows_; }

private:
    void showItems(const QList<OrderItem> &items);

    SaleServices &sale_;
    QList<QString> orderItemUids_;
    QList<OrderItem> shown_;
    QList<GlobalListItem *> rows_;
    QScrollArea *scroll_ = nullptr;
    QWidget *column_ = nullptr;
    QVBoxLayout *columnLayout_ = nullptr;
    bool listShown_ = false;
};

} // namespace palvik
