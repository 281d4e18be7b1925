// The price list drop-down.
#include "features/pricelists/future_pricelist_dropdown_widget.h"

#include "api/device_context.h"
#include "data/repository/price_repository.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

FuturePricelistDropdownWidget::FuturePricelistDropdownWidget(PriceRepository &prices,
                                                             std::function<void(const Pricelist &)> onChanged,
                                                             QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &t = AppLocalizations::current();
    GlobalFutureDropDownArgs<Pricelist> a;
    a.itemLabel = [](const Pricelist &p) { return p.name; };
    a.label = t.pricelist();
    a.searchHintText = t.pricelistSearchHintLabel();
    a.isRequired = true;
    a.onChanged = [onChanged = std::move(onChanged)](const std::optional<Pricelist> &p) {
        if (p && onChanged) onChanged(*p);
    };
    future_ = new GlobalFutureDropDownButtonWidget<Pricelist, PricelistListResponse>(
        prices.listPricelists(requireDeviceContext().tenantUid()), std::move(a), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(future_);
}

GlobalDropDownButtonWidget<Pricelist> *FuturePricelistDropdownWidget::dropDown() const {
    return future_->findChild<GlobalDropDownButtonWidget<Pricelist> *>();
}

} // namespace palvik
