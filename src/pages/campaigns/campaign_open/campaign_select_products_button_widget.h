// CampaignSelectProductsButtonWidget: the include or the exclude button of the campaign dialog.
// Its menu opens the product, product group or brand picker and hands what was chosen to the
// campaign's state holder (found above the parent).
#pragma once

#include "data/models/enums/campaigns_enums.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

namespace palvik {

class CampaignOpenCubit;
class GlobalButtonOptions;

class CampaignSelectProductsButtonWidget : public QWidget {
    Q_OBJECT
public:
    // Throws AppException without a CampaignOpenCubit above parent.
    CampaignSelectProductsButtonWidget(CampaignSelectionItemInclusionENUM inclusion, bool autofocus, bool disabled,
                                       QWidget *parent);

    GlobalButtonOptions *button() const { return button_; }
    // "Include products", "Exclude brands" and the like.
    QString pickerTitle(CampaignSelectionItemTypeENUM type) const;

    QCoro::Task<> pickProducts();
    QCoro::Task<> pickBrands();
    QCoro::Task<> pickProductGroups();

private:
    CampaignSelectionItemInclusionENUM inclusion_;
    QPointer<CampaignOpenCubit> cubit_;
    GlobalButtonOptions *button_ = nullptr;
};

} // namespace palvik
