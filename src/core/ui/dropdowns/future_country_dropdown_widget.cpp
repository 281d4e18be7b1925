// The country drop-down over CountryRepository.listCountries.
#include "core/ui/dropdowns/future_country_dropdown_widget.h"

#include "core/form_validator.h"
#include "data/repository/country_repository.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

FutureCountryDropdownWidget::FutureCountryDropdownWidget(CountryRepository &countries,
                                                         FutureCountryDropdownArgs args, QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalFutureDropDownArgs<Country> a;
    const std::optional<QString> code = args.countryCode;
    // Taken only when the list arrives: a later code picks nothing anew.
    a.initialValueSelector = [code](const QList<Country> &list) -> std::optional<Country> {
        for (const Country &country : list)
            if (code && country.code == *code) return country;
        return std::nullopt;
    };
    a.itemLabel = [](const Country &country) { return country.name; };
    a.label = requiredFieldLabel(l10n.country(), args.required);
    a.searchHintText = l10n.countrySearchHintText();
    a.onChanged = args.onChanged;
    a.isRequired = args.required;
    a.disabled = args.disabled;
    a.autofocus = false;
    a.variant = DropdownVariant::outlined;
    future_ = new GlobalFutureDropDownButtonWidget<Country, CountryListResponse>(countries.listCountries(),
                                                                                 std::move(a), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(future_);
}

GlobalDropDownButtonWidget<Country> *FutureCountryDropdownWidget::dropDown() const {
    return future_->findChild<GlobalDropDownButtonWidget<Country> *>();
}

} // namespace palvik
