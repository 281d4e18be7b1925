// SaleOrderLineDialog: the popover to the left of a touch order line with every action on that
// one line; each button closes the popover, then acts with the line's screen.
#pragma once

#include "data/models/order/order_line.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace palvik {

class GlobalButtonBody;
class Route;
struct SaleState;

class SaleOrderLineDialog : public QWidget {
    Q_OBJECT
public:
    enum class Action { showProduct, quantity, price, discount, itemFlow, activationCode, addons, note, remove };

    // Shows the popover beside context; does not wait for it. The popover's route, or nullptr.
    static Route *open(QWidget *context, const OrderLine &line);

    SaleOrderLineDialog(QWidget *context, OrderLine line, const SaleState &state, QWidget *parent = nullptr);

    // The offered actions in order, and each one's button.
    QList<Action> actions() const;
    GlobalButtonBody *button(Action action) const;

private:
    void press(Action action);

    QPointer<QWidget> context_;
    OrderLine line_;
    QList<QPair<Action, GlobalButtonBody *>> buttons_;
};

} // namespace palvik
