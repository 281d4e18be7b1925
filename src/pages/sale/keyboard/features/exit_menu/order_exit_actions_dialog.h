// OrderExitActionsDialog: the keyboard sale's exit menu, the order actions that fit the open
// order as it was when the menu opened, one button each; the chosen action is the result.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/enums/sale_enums.h"

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

struct SaleState;

// What the menu is built from, fixed when it opens.
struct OrderExitActionsInputs {
    bool refund = false;
    bool offer = false;
    bool parkWithDateAllowed = false;
    bool confirmInsteadOfPark = false;
    bool discountAvailable = false;
    bool deleteAllowed = false;
    bool offerAllowed = false;
    bool prePaymentEnabled = false;
    bool refundablePrePayments = false;
    bool prePaymentRefundEnabled = false;

    // From the sale as it is now; every order input false without an order.
    static OrderExitActionsInputs of(const SaleState &state);
    bool operator==(const OrderExitActionsInputs &) const = default;
};

struct OrderExitActionEntry {
    OrderActionENUM action = OrderActionENUM::pay;
    bool enabled = true;
    bool operator==(const OrderExitActionEntry &) const = default;
};

class OrderExitActionsDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "OrderExitActionsDialog";
    // Kept free above and below the list.
    static constexpr int heightReserve = 196;

    OrderExitActionsDialog(const OrderExitActionsInputs &inputs, int maxListHeight, QWidget *parent = nullptr);

    // The entries in the order shown.
    static QList<OrderExitActionEntry> composition(const OrderExitActionsInputs &inputs);
    // The chosen action, or none when the menu was closed without one.
    static QCoro::Task<std::optional<OrderActionENUM>> open(QWidget *from, OrderExitActionsInputs inputs);

    QList<QWidget *> buttons() const { return buttons_; }
    QWidget *list() const { return list_; }

private:
    QList<QWidget *> buttons_;
    QWidget *list_ = nullptr;
};

} // namespace palvik
