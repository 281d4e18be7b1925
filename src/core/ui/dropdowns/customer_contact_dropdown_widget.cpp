// The customer contact drop-down.
#include "core/ui/dropdowns/customer_contact_dropdown_widget.h"

#include "l10n/app_localizations.h"

namespace palvik {

GlobalDropDownArgs<CustomerContact> CustomerContactDropdownWidget::dropDownArgs(CustomerContactDropdownArgs args) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalDropDownArgs<CustomerContact> a;
    a.items = args.items;
    a.value = args.value;
    a.itemLabel = [](const CustomerContact &contact) { return contact.displayName; };
    a.label = l10n.selectCustomerContact();
    a.searchHintText = l10n.customerContactSearchHintText();
    a.isRequired = false;
    a.autofocus = args.autofocus;
    a.variant = DropdownVariant::outlined;
    a.onChanged = args.onChanged;
    return a;
}

CustomerContactDropdownWidget::CustomerContactDropdownWidget(CustomerContactDropdownArgs args, QWidget *parent)
    : GlobalDropDownButtonWidget<CustomerContact>(dropDownArgs(std::move(args)), parent) {}

} // namespace palvik
