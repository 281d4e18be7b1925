// CountingHelperDenominationWidget: one row of the counting help: the coin or note, minus, the
// counted quantity and plus.
#pragma once

#include "data/models/enums/sale_enums.h"

#include <QWidget>
#include <functional>

namespace palvik {

class GlobalButtonIcon;
class GlobalTextFieldWidget;

class CountingHelperDenominationWidget : public QWidget {
    Q_OBJECT
public:
    // onQuantity hears every quantity the row's field or buttons give; onSubmitted, Enter in the field.
    CountingHelperDenominationWidget(CurrencyDenominationMaterialENUM material, qint64 denomination, qint64 quantity,
                                     std::function<void(qint64)> onQuantity, std::function<void()> onSubmitted = {},
                                     QWidget *parent = nullptr);

    GlobalTextFieldWidget *field() const { return field_; }
    GlobalButtonIcon *minusButton() const { return minus_; }
    GlobalButtonIcon *plusButton() const { return plus_; }
    qint64 denomination() const { return denomination_; }
    CurrencyDenominationMaterialENUM material() const { return material_; }

    // Steps the quantity shown by one; never below 0.
    void step(int by);

private:
    CurrencyDenominationMaterialENUM material_;
    qint64 denomination_;
    std::function<void(qint64)> onQuantity_;
    GlobalTextFieldWidget *field_ = nullptr;
    GlobalButtonIcon *minus_ = nullptr;
    GlobalButtonIcon *plus_ = nullptr;
};

} // namespace palvik
