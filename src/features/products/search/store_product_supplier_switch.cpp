// The supplier switch of a store product search.
#include "features/products/search/store_product_supplier_switch.h"

#include "core/ui/global_touch_switch_widget.h"
#include "features/products/store_product_infinite_pagination_search_cubit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

StoreProductSupplierSwitch::StoreProductSupplierSwitch(StoreProductInfinitePaginationSearchCubit *search,
                                                       QString supplierUid, QString supplierName, QWidget *parent)
    : QWidget(parent), search_(search), supplierUid_(std::move(supplierUid)), supplierName_(std::move(supplierName)) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    build();
    if (search) search->listen(this, [this](const auto &, const auto &) { build(); });
}

bool StoreProductSupplierSwitch::value() const {
    return search_ && search_->state().filter.supplierUid.get() == std::optional<QString>(supplierUid_);
}

void StoreProductSupplierSwitch::build() {
    const bool on = value();
    if (switch_ && shown_ == on) return;
    shown_ = on;
    if (switch_) {
        switch_->hide();
        switch_->deleteLater();
    }
    auto *label = new QLabel(AppLocalizations::current().productFilterOnlyFromSupplierSwitchLabel(supplierName_));
    label->setTextFormat(Qt::PlainText);
    QPointer<StoreProductInfinitePaginationSearchCubit> search = search_;
    const QString uid = supplierUid_;
    switch_ = new GlobalTouchSwitchWidget(
        {.onChanged =
             [search, uid](bool enabled) {
                 if (search) search->onSupplierFilterChanged(enabled ? std::optional<QString>(uid) : std::nullopt);
             },
         .value = on,
         .leftAligned = true,
         .label = label});
    layout()->addWidget(switch_);
}

} // namespace palvik
