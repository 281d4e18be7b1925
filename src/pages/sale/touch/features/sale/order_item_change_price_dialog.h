// OrderItemChangePriceDialog: a sale line's unit price and, where the line allows them, its
// cost price and name. "*" and a factor in the price or cost field, then Enter, computes the
// value from the line's stored cost; a price below the original asks for the reduction's
// reason when the device has reasons. Scans are ignored while it is open.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/device/device_info.h"
#include "data/models/order/order_item.h"

#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class GlobalAmountTextFieldWidget;
class GlobalButtonPrimary;
class GlobalTextFieldWidget;
class PriceReductionReasonWidget;
class SaleCubit;
class SaleLineWriteFollower;

class OrderItemChangePriceDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "OrderItemChangePriceDialog";
    static constexpr int submitWidth = 280;

    OrderItemChangePriceDialog(SaleCubit &sale, QList<DeviceReason> reasons, OrderItem item,
                               QWidget *parent = nullptr);

    // Completes when the dialog closes.
    static QCoro::Task<> open(QWidget *from, OrderItem item);
    // By name, with the argument orderItemUid; the line is the sale's own.
    static void registerView();

    // The factor form's value from the stored cost: none for "*" alone or no number after it.
    static std::optional<qint64> factorValue(const QString &text, qint64 itemCost);

    GlobalAmountTextFieldWidget *priceField() const { return price_; }
    GlobalAmountTextFieldWidget *costField() const { return cost_; }
    GlobalTextFieldWidget *nameField() const { return name_; }
    PriceReductionReasonWidget *reductionBlock() const { return reduction_; }
    GlobalButtonPrimary *submitButton() const { return submit_; }
    QLabel *factorHint() const { return factorHint_; }
    qint64 price() const { return priceValue_; }
    bool isFactorInput() const;
    bool isPriceReduction() const;

    void submit();

private:
    void onPriceChanged(const QString &text);
    void onEnter(GlobalAmountTextFieldWidget *field);
    void sync();

    QPointer<SaleCubit> sale_;
    QList<DeviceReason> reasons_;
    OrderItem item_;
    qint64 priceValue_ = 0;
    GlobalAmountTextFieldWidget *price_ = nullptr;
    QLabel *factorHint_ = nullptr;
    GlobalAmountTextFieldWidget *cost_ = nullptr;
    GlobalTextFieldWidget *name_ = nullptr;
    PriceReductionReasonWidget *reduction_ = nullptr;
    GlobalButtonPrimary *submit_ = nullptr;
    SaleLineWriteFollower *follower_ = nullptr;
};

} // namespace palvik
