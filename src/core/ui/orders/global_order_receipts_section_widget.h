// GlobalOrderReceiptsSectionWidget: the receipts of an order as pressable rows (voucher number,
// settle time and seller or the receipt state, the payments, a failed-task mark and the total),
// with its loading and error forms.
#pragma once

#include "core/async_data.h"
#include "data/models/receipt/receipt_response.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace palvik {

class GlobalListItem;

struct GlobalOrderReceiptsSectionArgs {
    AsyncData<QList<ReceiptResponse>> receipts;
    std::function<void(const ReceiptResponse &)> onReceipt;
};

class GlobalOrderReceiptsSectionWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalOrderReceiptsSectionWidget(GlobalOrderReceiptsSectionArgs args, QWidget *parent = nullptr);

    // The receipt's complete, live settlements: "Card 500,00 · Invoice 300,00 (300,00 outstanding)".
    static QString paymentLine(const ReceiptResponse &receipt);

    // Empty while nothing is shown.
    QString title() const { return title_; }
    const QList<GlobalListItem *> &rows() const { return rows_; }
    // The error text shown, or empty.
    QString errorText() const;

private:
    GlobalOrderReceiptsSectionArgs args_;
    QString title_;
    QList<GlobalListItem *> rows_;
    QLabel *error_ = nullptr;
};

} // namespace palvik
