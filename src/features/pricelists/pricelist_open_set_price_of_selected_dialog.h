// PricelistOpenSetPriceOfSelectedDialog: one new price for every marked row of the price list
// dialog, held as pending edits until the list is saved. PricelistOpenSetFromDateOfSelectedDialog
// lives beside it in its own file.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/price/pricelist.h"

#include <QList>
#include <QPointer>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalAmountTextFieldWidget;
class GlobalButtonBody;
class PricelistOpenCubit;

class PricelistOpenSetPriceOfSelectedDialog : public GlobalDialog {
    Q_OBJECT
public:
    PricelistOpenSetPriceOfSelectedDialog(PricelistOpenCubit *cubit, QList<PricelistPrice> rows, QWidget *parent = nullptr);

    // The price list dialog's holder is found above from; nothing opens without it.
    static QCoro::Task<> open(QWidget *from, QList<PricelistPrice> rows);

    GlobalAmountTextFieldWidget *field() const { return field_; }
    GlobalButtonBody *submitButton() const { return submit_; }
    void submit();

private:
    QPointer<PricelistOpenCubit> cubit_;
    QList<PricelistPrice> rows_;
    GlobalAmountTextFieldWidget *field_ = nullptr;
    GlobalButtonBody *submit_ = nullptr;
};

} // namespace palvik
