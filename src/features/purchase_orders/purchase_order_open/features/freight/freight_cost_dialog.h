// FreightCostDialog: the freight amount of the purchase order of a purchase order dialog, typed
// as an amount, as a percentage of the goods value ("5%" and Enter), or taken from the
// supplier's freight percentage. Written through the dialog's PurchaseOrderOpenCubit when it
// differs from the amount the dialog opened with.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

namespace palvik {

class GeneralDataWrite;
class GlobalAmountTextFieldWidget;
class GlobalButtonBody;
class PurchaseOrderOpenCubit;

class FreightCostDialog final : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "FreightCostDialog";

    // Completes when the dialog closes; nothing opens while the holder has no purchase order.
    static QCoro::Task<> open(QWidget *from, PurchaseOrderOpenCubit *purchaseOrderCubit);

    explicit FreightCostDialog(PurchaseOrderOpenCubit *purchaseOrderCubit, QWidget *parent = nullptr);

    GlobalAmountTextFieldWidget *amountField() const { return amount_; }
    GlobalButtonBody *submitButton() const { return submit_; }
    // Null while the supplier's percentage offers nothing.
    GlobalButtonBody *supplierPercentageButton() const { return supplierButton_; }

    // Minor units; 0 when the text gives no number.
    qint64 freightCost() const;
    bool canSubmit() const { return freightCost() != initialFreightCost_; }
    void submit();

private:
    void onPercentageSubmitted();
    void onAmountSubmitted();
    // Fills in that percentage of the goods value; nothing is written yet.
    void setSupplierFreightPercentage(double percentage);
    void refresh();

    QPointer<PurchaseOrderOpenCubit> cubit_;
    qint64 initialFreightCost_ = 0;
    GlobalAmountTextFieldWidget *amount_ = nullptr;
    GlobalButtonBody *submit_ = nullptr;
    QWidget *supplierSlot_ = nullptr;
    QPointer<GlobalButtonBody> supplierButton_;
    // The supplier percentage the button shows; none while it is hidden.
    std::optional<qint64> shownSupplierPercentage_;
    GeneralDataWrite *write_;
};

} // namespace palvik
