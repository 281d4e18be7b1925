// The delivery method drop-down.
#include "core/ui/dropdowns/delivery_provider_dropdown_widget.h"

#include "core/form_validator.h"
#include "l10n/app_localizations.h"

namespace palvik {

GlobalDropDownArgs<DeliveryProviderWithMethod>
DeliveryProviderDropdownWidget::dropDownArgs(DeliveryProviderDropdownArgs args) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalDropDownArgs<DeliveryProviderWithMethod> a;
    a.items = args.items;
    a.value = args.value;
    a.itemLabel = [](const DeliveryProviderWithMethod &entry) { return entry.label(); };
    const std::optional<QString> methodUid = args.selectedMethodUid;
    const std::optional<QString> providerUid = args.selectedProviderUid;
    // One method can be offered by several providers: the provider narrows it when given.
    a.initialValueSelector = [methodUid, providerUid](const QList<DeliveryProviderWithMethod> &list)
        -> std::optional<DeliveryProviderWithMethod> {
        for (const DeliveryProviderWithMethod &entry : list)
            if (methodUid && entry.method.deliveryProviderMethodUid == *methodUid &&
                (!providerUid || entry.provider.deliveryProviderUid == *providerUid))
                return entry;
        return std::nullopt;
    };
    a.label = requiredFieldLabel(l10n.selectDeliveryMethod(), true);
    a.searchHintText = l10n.deliveryMethodSearchHintText();
    a.isRequired = true;
    a.autofocus = args.autofocus;
    a.openOnAutofocus = args.openOnAutofocus;
    a.variant = DropdownVariant::outlined;
    a.onChanged = args.onChanged;
    return a;
}

DeliveryProviderDropdownWidget::DeliveryProviderDropdownWidget(DeliveryProviderDropdownArgs args, QWidget *parent)
    : GlobalDropDownButtonWidget<DeliveryProviderWithMethod>(dropDownArgs(std::move(args)), parent) {}

} // namespace palvik
