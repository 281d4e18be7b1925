// OrderReceiptCopyDialog: the copies of a sold order's receipt (or invoice) or gift cards: the
// list of what can be done (print on a device printer, print or save the A4 PDF, send by
// e-mail), then the print or e-mail view of the chosen action.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/customer/customer.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/order/order.h"

#include <QPointer>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace palvik {

class DeviceManager;
class OrderReceiptCopyCubit;
class Repositories;
struct OrderReceiptCopyState;

class OrderReceiptCopyDialog : public GlobalDialog {
    Q_OBJECT
public:
    enum class Action { none, sendReceipt, sendGiftcards, printReceipt, printGiftcard };

    OrderReceiptCopyDialog(Repositories &repositories, DeviceManager &device, std::optional<Customer> customer,
                           Order order, OrderEmailTypeENUM type, std::optional<QString> receiptUid,
                           QWidget *parent = nullptr);
    ~OrderReceiptCopyDialog() override;

    // Completes when the dialog closes.
    static QCoro::Task<> open(QWidget *from, std::optional<Customer> customer, Order order, OrderEmailTypeENUM type,
                              std::optional<QString> receiptUid = std::nullopt);
    static QString routeName();

    OrderReceiptCopyCubit &cubit() const { return *cubit_; }
    QString title() const;

private:
    static GlobalDialogArgs frame(QWidget *content);
    void onState(const OrderReceiptCopyState &previous, const OrderReceiptCopyState &current);
    void showContent();
    QWidget *buildActionList();
    QCoro::Task<> choosePrinter(Action action);
    void choose(Action action, std::optional<QString> printerUid = std::nullopt);
    QString dialogTitle(const OrderReceiptCopyState &state) const;
    bool canSendReceipt() const;

    QWidget *content_;
    QVBoxLayout *column_;
    DeviceManager &device_;
    std::optional<Customer> customer_;
    OrderEmailTypeENUM type_;
    bool scopedToReceipt_;
    OrderReceiptCopyCubit *cubit_;
    Action action_ = Action::none;
    std::optional<QString> printerUid_;
    QPointer<QWidget> current_;
};

} // namespace palvik
