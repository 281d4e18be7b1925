// OrderItemChangeQuantityDialog: the quantity of one order line, typed or stepped with minus
// and plus; it reports a changed quantity (or 0, a removal) to its opener and leaves closing
// to it, except for an unchanged quantity, which just closes.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/order/order_item.h"

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QAbstractButton;

namespace palvik {

class GlobalAmountTextFieldWidget;
class GlobalButtonPrimary;

struct OrderItemChangeQuantityDialogArgs {
    OrderItem orderItem;
    // The new quantity in hundredths, never 0.
    std::function<void(QWidget *dialog, const OrderItem &item, qint64 quantity)> onQuantityChanged;
    std::function<void(QWidget *dialog, const OrderItem &item)> onDelete;
    // In units.
    std::optional<double> minQuantity;
    std::optional<double> maxQuantity;
};

class OrderItemChangeQuantityDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "OrderItemChangeQuantityDialog";
    enum class Operation { increase, decrease };

    explicit OrderItemChangeQuantityDialog(OrderItemChangeQuantityDialogArgs args, QWidget *parent = nullptr);

    // Completes when the dialog closes.
    static QCoro::Task<> open(QWidget *from, OrderItemChangeQuantityDialog *dialog);

    // The text a step gives from text: by 0,1 with a fraction, else by 1.
    static QString stepped(const QString &text, Operation operation);

    GlobalAmountTextFieldWidget *quantityField() const { return field_; }
    QAbstractButton *minusButton() const { return minus_; }
    QAbstractButton *plusButton() const { return plus_; }
    GlobalButtonPrimary *submitButton() const { return submit_; }
    QString quantityInput() const { return input_; }

    void changeQuantity(Operation operation);
    void submit();

private:
    OrderItemChangeQuantityDialogArgs args_;
    QString initial_;
    QString input_;
    GlobalAmountTextFieldWidget *field_ = nullptr;
    QAbstractButton *minus_ = nullptr;
    QAbstractButton *plus_ = nullptr;
    GlobalButtonPrimary *submit_ = nullptr;
};

} // namespace palvik
