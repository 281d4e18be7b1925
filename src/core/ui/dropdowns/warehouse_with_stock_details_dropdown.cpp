// The stock line drop-downs.
#include "core/ui/dropdowns/warehouse_with_stock_details_dropdown.h"

#include "core/api_number_helpers.h"
#include "core/form_validator.h"
#include "core/ui/dropdowns/dropdown_selectors.h"
#include "l10n/app_localizations.h"

#include <QLabel>

namespace palvik {

GlobalDropDownArgs<WarehouseStockDetails>
WarehouseWithStockDetailsDropdown::dropDownArgs(WarehouseWithStockDetailsDropdownArgs args) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalDropDownArgs<WarehouseStockDetails> a;
    a.items = args.items;
    a.itemLabel = [](const WarehouseStockDetails &line) { return selectWarehouseItemLabel(line); };
    a.initialValueSelector = selectWhere(&WarehouseStockDetails::warehouseUid, args.selectedWarehouseUid);
    const bool showStock = args.productUid && (!args.productType || *args.productType == ProductTypeENUM::stock);
    if (showStock) {
        const QString inStock = l10n.inStock().toLower();
        a.itemTrailingBuilder = [inStock](const WarehouseStockDetails &line) -> QWidget * {
            auto *label = new QLabel(intFromApiDecimalValueToString(line.quantityStock) + QLatin1Char(' ') + inStock);
            label->setTextFormat(Qt::PlainText);
            return label;
        };
    }
    a.label = requiredFieldLabel(args.label.value_or(l10n.selectWarehouse()), args.required);
    a.searchHintText = l10n.warehouseSearchHintText();
    a.isRequired = args.required;
    a.variant = args.variant;
    a.onChanged = args.onChanged;
    return a;
}

WarehouseWithStockDetailsDropdown::WarehouseWithStockDetailsDropdown(WarehouseWithStockDetailsDropdownArgs args,
                                                                     QWidget *parent)
    : GlobalDropDownButtonWidget<WarehouseStockDetails>(dropDownArgs(std::move(args)), parent) {}

WarehouseWithStockDetailsDropdownArgs WarehouseInfoDropdownWidget::innerArgs(WarehouseInfoDropdownArgs args) {
    WarehouseWithStockDetailsDropdownArgs a;
    a.required = true;
    a.variant = args.variant;
    a.items = args.items;
    a.selectedWarehouseUid = args.selectedWarehouseUid;
    a.label = args.label;
    if (args.onChanged) {
        auto changed = args.onChanged;
        a.onChanged = [changed](const std::optional<WarehouseStockDetails> &line) {
            changed(line ? std::optional(WarehouseInfo::fromWarehouseStockDetails(*line)) : std::nullopt);
        };
    }
    return a;
}

WarehouseInfoDropdownWidget::WarehouseInfoDropdownWidget(WarehouseInfoDropdownArgs args, QWidget *parent)
    : WarehouseWithStockDetailsDropdown(innerArgs(std::move(args)), parent) {}

} // namespace palvik
