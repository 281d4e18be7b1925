// The store address drop-down.
#include "core/ui/dropdowns/store_address_dropdown_widget.h"

#include "l10n/app_localizations.h"

namespace palvik {

QString StoreAddressDropdownWidget::addressLabel(const StoreAddress &address) {
    QStringList parts;
    for (const QString &part : {address.companyName, address.address, address.postalCode, address.city})
        if (!part.isEmpty()) parts << part;
    return parts.join(QStringLiteral(", "));
}

GlobalDropDownArgs<StoreAddress> StoreAddressDropdownWidget::dropDownArgs(StoreAddressDropdownArgs args) {
    GlobalDropDownArgs<StoreAddress> a;
    a.items = args.items;
    a.value = args.value;
    a.itemLabel = &StoreAddressDropdownWidget::addressLabel;
    a.label = args.label;
    a.searchHintText = AppLocalizations::current().deliveryAddress();
    a.emptyText = args.emptyText;
    a.isRequired = false;
    a.variant = DropdownVariant::outlined;
    a.onChanged = args.onChanged;
    return a;
}

StoreAddressDropdownWidget::StoreAddressDropdownWidget(StoreAddressDropdownArgs args, QWidget *parent)
    : GlobalDropDownButtonWidget<StoreAddress>(dropDownArgs(std::move(args)), parent) {}

} // namespace palvik
