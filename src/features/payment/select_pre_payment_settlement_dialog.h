// SelectPrePaymentSettlementDialog: the choice of the pre-payment to refund when an order has
// several; a row answers its settlement, any other close answers none.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/payment/settlement.h"

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalListItem;

class SelectPrePaymentSettlementDialog : public GlobalDialog {
    Q_OBJECT
public:
    explicit SelectPrePaymentSettlementDialog(const QList<Settlement> &settlements, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<Settlement>> open(QWidget *from, QList<Settlement> settlements);

    // One per settlement, in the order given.
    const QList<GlobalListItem *> &rows() const { return rows_; }

private:
    QList<GlobalListItem *> rows_;
};

} // namespace palvik
