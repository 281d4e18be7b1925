// DiscountDialog: the discount rate of the purchase order of a purchase order dialog, with the
// current totals and, while typing, the new discount and total. The rate is written through
// the dialog's PurchaseOrderOpenCubit, and only when it changed.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <QPointer>
#include <QStringList>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class GeneralDataWrite;
class GlobalButtonBody;
class GlobalPercentageTextFieldWidget;
class PurchaseOrderDiscountCubit;
class PurchaseOrderOpenCubit;

class DiscountDialog final : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "DiscountDialog";

    // Completes when the dialog closes; nothing opens while the holder has no purchase order.
    static QCoro::Task<> open(QWidget *from, PurchaseOrderOpenCubit *purchaseOrderCubit);

    DiscountDialog(PurchaseOrderOpenCubit *purchaseOrderCubit, PurchaseOrderDiscountCubit *cubit,
                   QWidget *parent = nullptr);

    PurchaseOrderDiscountCubit *cubit() const { return cubit_; }
    GlobalPercentageTextFieldWidget *rateField() const { return rate_; }
    GlobalButtonBody *submitButton() const { return submit_; }
    // The value texts of the rows, top to bottom: current total, current discount, total,
    // new discount, new total.
    QStringList valueTexts() const;

    void submit();

private:
    void refresh();

    PurchaseOrderDiscountCubit *cubit_;
    GlobalPercentageTextFieldWidget *rate_ = nullptr;
    GlobalButtonBody *submit_ = nullptr;
    QList<QLabel *> values_;
    GeneralDataWrite *write_;
};

} // namespace palvik
