// PriceReductionDialog: asks for the discount reason (and the reference a reason may demand)
// before a line's unit price goes below its original price, then writes the price with them and
// follows the write: the overlay while it runs, closed with a banner when it is done, open with
// the error otherwise.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/device/device_info.h"
#include "data/models/order/order_item.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class DeviceReasonDropdownWidget;
class GlobalButtonPrimary;
class GlobalTextFieldWidget;
class PriceReductionReasonWidget;
class SaleCubit;
class SaleLineWriteFollower;

class PriceReductionDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "PriceReductionDialog";
    static constexpr int dialogWidth = 450;

    PriceReductionDialog(SaleCubit &sale, QList<DeviceReason> reasons, OrderItem item, qint64 price,
                         QWidget *parent = nullptr);

    // price: the new unit price in hundredths. Completes when the dialog closes.
    static QCoro::Task<> open(QWidget *from, qint64 price, OrderItem item);
    // By name, with the arguments orderItemUid and price; the line is the sale's own.
    static void registerView();

    DeviceReasonDropdownWidget *reasonDropdown() const;
    // Only while the chosen reason requires a reference.
    GlobalTextFieldWidget *referenceField() const;
    GlobalButtonPrimary *submitButton() const { return submit_; }
    std::optional<QString> reasonCode() const;
    std::optional<QString> reference() const;

    // Validates the form; when it holds, writes the price with the reason.
    void submit();

private:
    QPointer<SaleCubit> sale_;
    OrderItem item_;
    qint64 price_;
    PriceReductionReasonWidget *reason_ = nullptr;
    GlobalButtonPrimary *submit_ = nullptr;
    SaleLineWriteFollower *follower_ = nullptr;
};

} // namespace palvik
