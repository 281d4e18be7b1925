// GlobalDenominationWidget: a coin (a light orange circle) or a banknote (a light green rounded
// rectangle twice as wide as high) with its face value, to click in the cash pickers.
#pragma once

#include "core/ui/global_pressable.h"
#include "data/models/enums/sale_enums.h"

#include <functional>

namespace palvik {

class GlobalDenominationWidget : public GlobalPressable {
    Q_OBJECT
public:
    static constexpr int margin = 4;
    GlobalDenominationWidget(CurrencyDenominationMaterialENUM material, QString label, double size,
                             std::function<void()> onTap = {}, QWidget *parent = nullptr);

    bool isCoin() const { return material_ == CurrencyDenominationMaterialENUM::coin; }
    QString label() const { return label_; }
    // The shape inside the margin.
    QRectF shapeRect() const;
    QColor fillColor() const;
    QFont labelFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CurrencyDenominationMaterialENUM material_;
    QString label_;
    double size_;
};

} // namespace palvik
