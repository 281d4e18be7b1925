// The warehouse drop-downs.
#include "core/ui/dropdowns/warehouse_dropdown_widget.h"

#include "core/form_validator.h"
#include "core/user_manager.h"
#include "data/repository/warehouse_repository.h"
#include "l10n/app_localizations.h"

namespace palvik {

namespace {

QString warehouseName(const Warehouse &warehouse) { return warehouse.name; }

} // namespace

GlobalDropDownArgs<Warehouse> WarehouseDropdownWidget::dropDownArgs(WarehouseDropdownArgs args) {
    GlobalDropDownArgs<Warehouse> a;
    a.items = args.items;
    a.itemLabel = &warehouseName;
    a.initialValueSelector = selectWhere(&Warehouse::warehouseUid, args.selectedWarehouseUid);
    a.searchHintText = AppLocalizations::current().orderLineSearchHintText();
    a.isRequired = true;
    a.itemTrailingBuilder = args.itemTrailingBuilder;
    a.overlayColor = args.overlayColor;
    a.variant = DropdownVariant::outlined;
    a.onChanged = args.onChanged;
    return a;
}

WarehouseDropdownWidget::WarehouseDropdownWidget(WarehouseDropdownArgs args, QWidget *parent)
    : GlobalDropDownButtonWidget<Warehouse>(dropDownArgs(std::move(args)), parent) {}

FutureWarehouseDropdownWidget::FutureWarehouseDropdownWidget(WarehouseRepository &warehouses,
                                                             FutureWarehouseDropdownArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)),
      keyed_(this, &Warehouse::warehouseUid, args_.selectedWarehouseUid, [this] { return innerArgs(); }) {
    keyed_.start(warehouses.listWarehouses(args_.storeUid, UserManager::instance().user().tenantUid));
}

void FutureWarehouseDropdownWidget::setSelectedWarehouseUid(const std::optional<QString> &warehouseUid) {
    keyed_.setSelected(warehouseUid);
}

GlobalFutureDropDownArgs<Warehouse> FutureWarehouseDropdownWidget::innerArgs() const {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalFutureDropDownArgs<Warehouse> a;
    a.itemLabel = &warehouseName;
    a.label = requiredFieldLabel(args_.label.value_or(l10n.selectWarehouse()),
                                 args_.isRequired && !args_.hideRequiredMark);
    a.searchHintText = l10n.warehouseSearchHintText();
    a.isRequired = args_.isRequired;
    a.variant = DropdownVariant::outlined;
    a.onChanged = args_.onChanged;
    return a;
}

GlobalDropDownButtonWidget<Warehouse> *FutureWarehouseDropdownWidget::dropDown() const { return keyed_.dropDown(); }

} // namespace palvik
