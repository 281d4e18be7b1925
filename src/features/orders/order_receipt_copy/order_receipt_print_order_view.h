// OrderReceiptPrintOrderView: prints the receipt or gift card of an order on a device printer
// as soon as it is shown, and tells how it went (with a retry); closes its dialog 2 seconds
// after the print went out. Also a small dialog of its own (openAsDialog).
#pragma once

#include "core/time_source.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/order/order.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class OrderReceiptCopyCubit;
struct OrderReceiptCopyState;

class OrderReceiptPrintOrderView : public QWidget {
    Q_OBJECT
public:
    // Throws AppException for a print type other than receipt or giftcard.
    OrderReceiptPrintOrderView(OrderReceiptCopyCubit &cubit, OrderPrintTypeENUM type, QString printerUid,
                               QWidget *parent = nullptr);

    // Completes when the dialog closes; it cannot be closed while the print runs.
    static QCoro::Task<> openAsDialog(QWidget *from, Order order, QString printerUid, OrderPrintTypeENUM type,
                                      std::optional<QString> receiptUid = std::nullopt);
    static QString routeName();

private:
    void onState(const OrderReceiptCopyState &previous, const OrderReceiptCopyState &current);
    void show(const OrderReceiptCopyState &state);
    void print();

    OrderReceiptCopyCubit &cubit_;
    OrderPrintTypeENUM type_;
    QString printerUid_;
    QPointer<QWidget> content_;
    Timer closeTimer_;
};

// The green check beside a selectable text of medium weight: a copy that went out.
QWidget *receiptCopySuccessView(const QString &text);
// A stand-alone view of the copy as a dialog of its own, owning cubit; a close request is
// refused while busy() says its action runs. Completes when the dialog closes.
QCoro::Task<> openReceiptCopyViewAsDialog(QWidget *from, QString title, QWidget *view, OrderReceiptCopyCubit *cubit,
                                          std::function<bool(const OrderReceiptCopyState &)> busy, QString routeName);
// Pops the route that holds view (not the topmost one) 2 seconds from now if view is still
// there.
void closeRouteOfLater(QWidget *view, Timer &timer);

} // namespace palvik
