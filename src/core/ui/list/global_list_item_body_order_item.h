// GlobalListItemBodyOrderItem: one line of the open sale: image, name, SKU, delivery, note,
// credit link and badges in the middle; on the right either the gross profit or the quantity
// controls with the prices (the prices keep their room while gross profit shows).
#pragma once

#include "data/models/order/order_line.h"
#include "data/models/payment/settlement.h"

#include <QWidget>
#include <optional>

class QAbstractButton;
class QLabel;

namespace palvik {

class KitSaleLineServices;

struct GlobalListItemBodyOrderItemArgs {
    std::optional<Settlement> settlement;
    // The sale's services; the installed ones when none.
    KitSaleLineServices *sale = nullptr;
};

class GlobalListItemBodyOrderItem : public QWidget {
    Q_OBJECT
public:
    explicit GlobalListItemBodyOrderItem(const OrderLine &line, GlobalListItemBodyOrderItemArgs args = {},
                                         QWidget *parent = nullptr);

    // The discount chip's text: "- 10%" or "- 25,00".
    static QString discountText(const OrderItem &item);

    // The controls, or nullptr when the line's quantity may not be edited.
    QWidget *quantityControls() const { return controls_; }
    QAbstractButton *minusButton() const { return minus_; }
    QAbstractButton *plusButton() const { return plus_; }
    QAbstractButton *quantityButton() const { return quantity_; }
    // "<quantity> x" before the unit price, or nullptr.
    QLabel *quantityTimesLabel() const { return times_; }
    QWidget *pricesBlock() const { return prices_; }
    QWidget *grossProfit() const { return grossProfit_; }
    QWidget *discountChip() const { return discount_; }

private:
    QWidget *controls_ = nullptr;
    QAbstractButton *minus_ = nullptr;
    QAbstractButton *plus_ = nullptr;
    QAbstractButton *quantity_ = nullptr;
    QLabel *times_ = nullptr;
    QWidget *prices_ = nullptr;
    QWidget *grossProfit_ = nullptr;
    QWidget *discount_ = nullptr;
};

} // namespace palvik
