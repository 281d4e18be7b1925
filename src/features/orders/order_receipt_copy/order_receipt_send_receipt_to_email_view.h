// OrderReceiptSendReceiptToEmailView: the e-mail form of the receipt copy (the address, the
// question whether the customer shall get it too, the send), what became of the send, and the
// close 2 seconds after it. Also a small dialog of its own (openAsDialog).
#pragma once

#include "core/time_source.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/order/order.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonBody;
class GlobalTextFieldWidget;
class OrderReceiptCopyCubit;
struct OrderReceiptCopyState;

class OrderReceiptSendReceiptToEmailView : public QWidget {
    Q_OBJECT
public:
    // Throws AppException for an e-mail type other than receipt or giftcard.
    OrderReceiptSendReceiptToEmailView(OrderReceiptCopyCubit &cubit, OrderEmailTypeENUM type,
                                       QWidget *parent = nullptr);

    // Completes when the dialog closes; it cannot be closed while the e-mail is being sent.
    static QCoro::Task<> openAsDialog(QWidget *from, Order order, OrderEmailTypeENUM type,
                                      std::optional<QString> receiptUid = std::nullopt);
    static QString routeName();

    GlobalTextFieldWidget *emailField() const { return emailField_; }

private:
    void onState(const OrderReceiptCopyState &previous, const OrderReceiptCopyState &current);
    void showStatus(const OrderReceiptCopyState &state);
    QCoro::Task<> submit();

    OrderReceiptCopyCubit &cubit_;
    OrderEmailTypeENUM type_;
    QWidget *form_ = nullptr;
    GlobalTextFieldWidget *emailField_ = nullptr;
    QWidget *statusArea_ = nullptr;
    QPointer<QWidget> status_;
    bool asking_ = false;
    Timer closeTimer_;
};

} // namespace palvik
