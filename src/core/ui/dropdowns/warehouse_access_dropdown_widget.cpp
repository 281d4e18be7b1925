// The warehouse access drop-down over a given list.
#include "core/ui/dropdowns/warehouse_access_dropdown_widget.h"

#include "core/form_validator.h"
#include "core/ui/dropdowns/dropdown_selectors.h"
#include "l10n/app_localizations.h"

namespace palvik {

GlobalDropDownArgs<WarehouseAccess> WarehouseAccessDropdownWidget::dropDownArgs(WarehouseAccessDropdownArgs args) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalDropDownArgs<WarehouseAccess> a;
    a.items = args.items;
    a.itemLabel = [](const WarehouseAccess &entry) { return entry.warehouseName; };
    a.initialValueSelector = selectWhere(&WarehouseAccess::warehouseUid, args.selectedWarehouseUid);
    a.label = requiredFieldLabel(l10n.selectWarehouse(), true);
    a.searchHintText = l10n.orderLineSearchHintText();
    a.isRequired = true;
    a.width = args.width;
    a.variant = DropdownVariant::outlined;
    a.onChanged = args.onChanged;
    return a;
}

WarehouseAccessDropdownWidget::WarehouseAccessDropdownWidget(WarehouseAccessDropdownArgs args, QWidget *parent)
    : GlobalDropDownButtonWidget<WarehouseAccess>(dropDownArgs(std::move(args)), parent) {}

} // namespace palvik
