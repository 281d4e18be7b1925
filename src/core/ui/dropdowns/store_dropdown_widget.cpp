// The store drop-down over a given list.
#include "core/ui/dropdowns/store_dropdown_widget.h"

#include "core/form_validator.h"
#include "l10n/app_localizations.h"

namespace palvik {

GlobalDropDownArgs<Store> StoreDropdownWidget::dropDownArgs(StoreDropdownArgs args) {
    GlobalDropDownArgs<Store> a;
    const QList<QString> unavailable = args.unavailableStoreUids;
    a.items = args.items;
    a.items.removeIf([&](const Store &store) { return unavailable.contains(store.storeUid); });
    a.itemLabel = [](const Store &store) { return store.name; };
    const std::optional<QString> selected = args.selectedStoreUid;
    a.initialValueSelector = [selected](const QList<Store> &list) -> std::optional<Store> {
        for (const Store &store : list)
            if (selected && store.storeUid == *selected) return store;
        return std::nullopt;
    };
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
