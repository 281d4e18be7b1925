// PricelistOpenSetFromDateOfSelectedDialog: one valid-from date and time for every marked row of
// the price list dialog, held as pending edits until the list is saved.
#pragma once

#include "core/time_of_day.h"
#include "core/ui/dialog/global_dialog.h"
#include "data/models/price/pricelist.h"

#include <QList>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonBody;
class GlobalDateFieldWidget;
class GlobalTimeFormFieldWidget;
class PricelistOpenCubit;

class PricelistOpenSetFromDateOfSelectedDialog : public GlobalDialog {
    Q_OBJECT
public:
    PricelistOpenSetFromDateOfSelectedDialog(PricelistOpenCubit *cubit, QList<PricelistPrice> rows,
                                             QWidget *parent = nullptr);

    // The price list dialog's holder is found above from; nothing opens without it.
    static QCoro::Task<> open(QWidget *from, QList<PricelistPrice> rows);

    GlobalDateFieldWidget *dateField() const { return date_; }
    GlobalTimeFormFieldWidget *timeField() const { return time_; }
    GlobalButtonBody *submitButton() const { return submit_; }
    void submit();

private:
    QPointer<PricelistOpenCubit> cubit_;
    QList<PricelistPrice> rows_;
    // Emptying a field keeps what was stored.
    std::optional<DateTime> chosenDate_;
    TimeOfDay chosenTime_;
    GlobalDateFieldWidget *date_ = nullptr;
    GlobalTimeFormFieldWidget *time_ = nullptr;
    GlobalButtonBody *submit_ = nullptr;
};

} // namespace palvik
