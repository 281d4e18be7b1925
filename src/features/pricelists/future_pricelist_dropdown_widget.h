// FuturePricelistDropdownWidget: a required choice of one of the tenant's price lists, read once
// (the backend's first page) when the control is made.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/price/pricelist.h"

#include <QWidget>
#include <functional>

namespace palvik {

class PriceRepository;

class FuturePricelistDropdownWidget : public QWidget {
    Q_OBJECT
public:
    FuturePricelistDropdownWidget(PriceRepository &prices, std::function<void(const Pricelist &)> onChanged,
                                  QWidget *parent = nullptr);
    // Null while the read runs or after it failed.
    GlobalDropDownButtonWidget<Pricelist> *dropDown() const;

private:
    GlobalFutureDropDownButtonWidget<Pricelist, PricelistListResponse> *future_ = nullptr;
};

} // namespace palvik
