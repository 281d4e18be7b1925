// PricelistOpenAddProductDialog: the price, valid-from date and time of one product added to the
// open price list at once, proposing the date and time of the last price added in this price
// list dialog; PricelistOpenAddProductCubit holds what is typed.
#pragma once

#include "core/cubit.h"
#include "core/time_of_day.h"
#include "core/ui/dialog/global_dialog.h"
#include "data/models/product/product.h"
#include "features/deliveries/dialog_overlay_hold.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalAmountTextFieldWidget;
class GlobalButtonBody;
class GlobalDateFieldWidget;
class GlobalTimeFormFieldWidget;
class PricelistOpenCubit;

struct PricelistOpenAddProductState {
    Product product;
    qint64 price = 0;
    DateTime fromDate;
    TimeOfDay fromTime;

    // The local day of fromDate at fromTime.
    DateTime fromDateWithTime() const;
    bool operator==(const PricelistOpenAddProductState &) const = default;
};

class PricelistOpenAddProductCubit : public Cubit<PricelistOpenAddProductState> {
    Q_OBJECT
public:
    explicit PricelistOpenAddProductCubit(PricelistOpenAddProductState initial, QObject *parent = nullptr)
        : Cubit(std::move(initial), parent) {}
    void onPriceChanged(qint64 price);
    void onFromDateChanged(const DateTime &date);
    void onFromTimeChanged(TimeOfDay time);
};

class PricelistOpenAddProductDialog : public GlobalDialog {
    Q_OBJECT
public:
    PricelistOpenAddProductDialog(PricelistOpenCubit *open, Product product, QWidget *parent = nullptr);

    // The holder handed on, else the one found above from; nothing opens without one.
    static QCoro::Task<> open(QWidget *from, Product product, PricelistOpenCubit *open = nullptr);

    PricelistOpenAddProductCubit *cubit() const { return cubit_; }
    GlobalAmountTextFieldWidget *priceField() const { return price_; }
    GlobalDateFieldWidget *dateField() const { return date_; }
    GlobalTimeFormFieldWidget *timeField() const { return time_; }
    void submit();

private:
    QPointer<PricelistOpenCubit> open_;
    PricelistOpenAddProductCubit *cubit_ = nullptr;
    GlobalAmountTextFieldWidget *price_ = nullptr;
    GlobalDateFieldWidget *date_ = nullptr;
    GlobalTimeFormFieldWidget *time_ = nullptr;
    GlobalButtonBody *submit_ = nullptr;
    DialogOverlayHold overlay_;
};

} // namespace palvik
