// GlobalOrderSettlementsSectionWidget: the payments of an order or a receipt, a used pre-payment
// shown together with the payment it went to, each with its amounts, parameters (an invoice's
// due date can be changed from here), seller and the caller's extra content; removable where the
// caller allows it. OrderSettlementRowWidget: one such payment.
#pragma once

#include "core/date_time.h"
#include "core/ui/orders/order_display_functions.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QAbstractButton;
class QLabel;

namespace palvik {

class SellerNameWidget;

struct GlobalOrderSettlementsSectionArgs {
    QList<Settlement> settlements;
    bool showSellerName = false;
    // Off when the tenant sends its invoices through another system.
    bool showInvoiceAmounts = true;
    std::function<bool(const Settlement &)> showBalance;
    // Offers changing a "DUE_DATE" parameter; the view does not wait for the change.
    std::function<void(const Settlement &, const DateTime &)> onDueDateChanged;
    std::function<bool(const Settlement &)> canRemove;
    std::function<void(const Settlement &)> onRemove;
    // Shown under a settlement's row when it gives a view.
    std::function<QWidget *(const Settlement &)> extraContent;
};

struct OrderSettlementRowArgs {
    GroupedOrderSettlement entry;
    bool showSellerName = false;
    bool showInvoiceAmounts = true;
    bool showBalance = false;
    // Given only when the row offers removing.
    std::function<void(const Settlement &)> onRemove;
    std::function<void(const Settlement &, const DateTime &)> onDueDateChanged;
};

class OrderSettlementRowWidget : public QWidget {
    Q_OBJECT
public:
    explicit OrderSettlementRowWidget(OrderSettlementRowArgs args, QWidget *parent = nullptr);

    // Red for a settlement not complete, cancelled or terminated; orange with a paired
    // pre-payment; else green.
    static QColor colorFor(const GroupedOrderSettlement &entry);
    static bool isStruckThrough(const Settlement &settlement);

    const GroupedOrderSettlement &entry() const { return args_.entry; }
    QColor color() const { return colorFor(args_.entry); }
    // The first line's texts, left to right ("Prepayment:", the name, the amounts).
    QStringList texts() const;
    // One per parameter: "Label: value".
    QStringList parameterTexts() const;
    QLabel *nameLabel() const { return name_; }
    // Null unless the row offers removing.
    QAbstractButton *removeButton() const { return remove_; }
    // The pressable due date, or null.
    QWidget *dueDate() const { return dueDate_; }
    SellerNameWidget *seller() const { return seller_; }

    // The calendar's offered days for a due date: from 1 January of the previous year and to
    // 1 January of the year after next, each widened to take in the due date.
    static std::pair<DateTime, DateTime> dueDateRange(const DateTime &due);
    // Opens the calendar on the due date and reports a picked day.
    QCoro::Task<> pickDueDate();

private:
    OrderSettlementRowArgs args_;
    QList<QLabel *> firstLine_;
    QList<QLabel *> parameters_;
    QLabel *name_ = nullptr;
    QAbstractButton *remove_ = nullptr;
    QWidget *dueDate_ = nullptr;
    std::optional<DateTime> due_;
    SellerNameWidget *seller_ = nullptr;
};

class GlobalOrderSettlementsSectionWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalOrderSettlementsSectionWidget(GlobalOrderSettlementsSectionArgs args, QWidget *parent = nullptr);

    const QList<OrderSettlementRowWidget *> &rows() const { return rows_; }

private:
    GlobalOrderSettlementsSectionArgs args_;
    QList<OrderSettlementRowWidget *> rows_;
};

} // namespace palvik
