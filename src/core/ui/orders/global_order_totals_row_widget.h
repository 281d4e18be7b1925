// GlobalOrderTotalsRowWidget: the money lines under an order's or a receipt's items (total,
// discounts, paid, outstanding, pre-paid, remaining, change, gross profit) beside the two hold
// buttons that show the gross profit and the sellers while held; GlobalOrderTotalsValues: what
// it shows of an order or a receipt.
#pragma once

#include "data/models/device/device_info.h"
#include "data/models/order/order.h"
#include "data/models/receipt/receipt_response.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QVBoxLayout;

namespace palvik {

class GrossProfitWidget;

struct GlobalOrderTotalsValues {
    qint64 total = 0;
    qint64 totalDiscount = 0;
    // 0 for a receipt.
    qint64 totalPrePaid = 0;
    qint64 grossProfitAmount = 0;
    // Hundredths of a percent.
    qint64 grossProfitPercentage = 0;
    qint64 costTotal = 0;
    bool vatFree = false;
    // Reason and reference of a whole-order discount; receipts have none.
    std::optional<QString> orderDiscountReasonLine;

    // The device's reasons name the discount reason codes.
    static GlobalOrderTotalsValues fromOrder(const Order &order, const DeviceReasons &reasons);
    // With the reasons of the installed order section services.
    static GlobalOrderTotalsValues fromOrder(const Order &order);
    static GlobalOrderTotalsValues fromReceipt(const ReceiptResponse &receipt, bool vatFree);

    bool operator==(const GlobalOrderTotalsValues &) const = default;
};

// The first whole-order discount not from a campaign with a reason or a reference: its reason
// text and reference joined by " | "; nothing without one.
std::optional<QString> orderDiscountReasonLine(const Order &order, const DeviceReasons &reasons);

struct GlobalOrderTotalsRowArgs {
    GlobalOrderTotalsValues values;
    bool showGrossProfit = false;
    // Called with true while the button is held down and false when it is let go.
    std::function<void(bool)> onShowGrossProfit;
    std::function<void(bool)> onShowSellerName;
    std::optional<qint64> paid;
    std::optional<qint64> outstanding;
    std::optional<qint64> prePaidRemaining;
    std::optional<qint64> remaining;
    std::optional<qint64> change;
};

enum class GlobalOrderTotalsLineKind {
    total,
    totalDiscount,
    discountReason,
    paid,
    outstanding,
    prePaid,
    prePaidRemaining,
    remaining,
    change
};

// One line of the right-hand column: a label, an amount (none on the reason line) and a colour.
struct GlobalOrderTotalsLine {
    GlobalOrderTotalsLineKind kind;
    QString label;
    QString amount;
    QColor color;
    bool operator==(const GlobalOrderTotalsLine &) const = default;
};

class GlobalOrderTotalsRowWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalOrderTotalsRowWidget(GlobalOrderTotalsRowArgs args, QWidget *parent = nullptr);

    // The lines shown, top to bottom (the gross profit chip aside).
    static QList<GlobalOrderTotalsLine> linesFor(const GlobalOrderTotalsRowArgs &args);
    const QList<GlobalOrderTotalsLine> &lines() const { return lines_; }

    // Shows or hides the gross profit chip in place; callers that keep the row call this from
    // the gross-profit callback instead of building a new row while the button is held.
    void setShowGrossProfit(bool show);

    QAbstractButton *grossProfitButton() const { return grossProfitButton_; }
    QAbstractButton *sellerButton() const { return sellerButton_; }
    // Null while the gross profit is not shown.
    GrossProfitWidget *grossProfit() const { return grossProfit_; }
    QWidget *vatFreeChip() const { return vatFreeChip_; }

private:
    GlobalOrderTotalsRowArgs args_;
    QList<GlobalOrderTotalsLine> lines_;
    QAbstractButton *grossProfitButton_ = nullptr;
    QAbstractButton *sellerButton_ = nullptr;
    GrossProfitWidget *grossProfit_ = nullptr;
    QWidget *vatFreeChip_ = nullptr;
    QVBoxLayout *column_ = nullptr;
};

} // namespace palvik
