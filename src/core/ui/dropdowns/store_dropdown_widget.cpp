// The store drop-down over a given list.
#include "core/ui/dropdowns/store_dropdown_widget.h"

#include "core/form_validator.h"
#include "core/ui/dropdowns/dropdown_selectors.h"
#include "l10n/app_localizations.h"

namespace palvik {

GlobalDropDownArgs<Store> StoreDropdownWidget::dropDownArgs(StoreDropdownArgs args) {
    GlobalDropDownArgs<Store> a;
    const QList<QString> unavailable = args.unavailableStoreUids;
    a.items = args.items;
    a.items.removeIf([&](const Store &store) { return unavailable.contains(store.storeUid); });
    a.itemLabel = [](const Store &store) { return store.name; };
    a.initialValueSelector = selectWhere(&Store::storeUid, args.selectedStoreUid);
    a.label = requiredFieldLabel(args.label, true);
    a.searchHintText = AppLocalizations::current().storeSearchHintText();
    a.isRequired = true;
    a.autofocus = args.autofocus;
    a.variant = DropdownVariant::outlined;
    a.onChanged = args.onChanged;
    return a;
}

StoreDropdownWidget::StoreDropdownWidget(StoreDropdownArgs args, QWidget *parent)
    : GlobalDropDownButtonWidget<Store>(dropDownArgs(std::move(args)), parent) {}

} // namespace palvik
