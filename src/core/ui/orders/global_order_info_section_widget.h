// The information sections of an order and of a receipt: labelled rows (order, payment and
// delivery state, totals, seller, dates, store, external ids), each hidden when it has nothing.
#pragma once

#include "data/models/order/order.h"
#include "data/models/receipt/receipt_response.h"

#include <QList>
#include <QWidget>

namespace palvik {

enum class GlobalOrderInfoRow {
    orderNumber,
    store,
    created,
    seller,
    validUntil,
    total,
    prePaid,
    paymentState,
    deliveryState,
    externalIds
};

// The state chip colours of the order sections.
struct OrderStateChipColors {
    QColor background;
    QColor text;
    bool operator==(const OrderStateChipColors &) const = default;
};
OrderStateChipColors orderStateChipColors(bool complete, bool deliveryInProgress);

class GlobalOrderInfoSectionWidget : public QWidget {
    Q_OBJECT
public:
    // The rows in the caller's order.
    GlobalOrderInfoSectionWidget(const Order &order, const QList<GlobalOrderInfoRow> &rows,
                                 QWidget *parent = nullptr);
    // The labels of the rows shown, top to bottom.
    QStringList rowLabels() const;
};

class GlobalReceiptInfoSectionWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalReceiptInfoSectionWidget(const ReceiptResponse &receipt, QWidget *parent = nullptr);
    QStringList rowLabels() const;
};

} // namespace palvik
