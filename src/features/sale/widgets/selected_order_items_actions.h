// SelectedOrderItemsActions: the bar over the order lines while lines are selected: how many,
// and the actions on them as a group (partial payment, item flow, remove).
#pragma once

#include "data/models/enums/sale_enums.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QHBoxLayout;
class QLabel;

namespace palvik {

class FocusNode;
class GlobalButtonSecondary;
class SaleCubit;
struct SaleState;

class SelectedOrderItemsActions : public QWidget {
    Q_OBJECT
public:
    // focusNode goes to the first action that is not disabled; onAddCustomer is handed to a
    // partial payment.
    SelectedOrderItemsActions(SaleCubit &sale, FocusNode *focusNode, std::function<QCoro::Task<>()> onAddCustomer,
                              QWidget *parent = nullptr);

    QLabel *countLabel() const { return count_; }
    // The offered actions' buttons, in order.
    QList<GlobalButtonSecondary *> buttons() const { return buttons_; }
    QList<SelectedOrderItemActionENUM> actions() const { return shown_.actions; }

    static char32_t iconFor(SelectedOrderItemActionENUM action);

private:
    // What the bar shows; rebuilt only when it changes.
    struct Shown {
        int count = -1;
        QList<SelectedOrderItemActionENUM> actions;
        QList<bool> disabled;
        bool operator==(const Shown &) const = default;
    };
    static Shown shownOf(const SaleState &state);
    void refresh();
    void press(SelectedOrderItemActionENUM action);

    QPointer<SaleCubit> sale_;
    QPointer<FocusNode> focusNode_;
    std::function<QCoro::Task<>()> onAddCustomer_;
    QLabel *count_;
    QHBoxLayout *row_;
    QList<GlobalButtonSecondary *> buttons_;
    Shown shown_;
};

} // namespace palvik
