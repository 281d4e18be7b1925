// The currency drop-down.
#include "features/currencies/future_currency_dropdown_widget.h"

#include "core/ui/dropdowns/dropdown_selectors.h"
#include "core/user_manager.h"
#include "data/repository/currency_repository.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

FutureCurrencyDropdownWidget::FutureCurrencyDropdownWidget(CurrencyRepository &currencies,
                                                           FutureCurrencyDropdownArgs args, QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &t = AppLocalizations::current();
    GlobalFutureDropDownArgs<CurrencyDetails> a;
    a.itemLabel = [](const CurrencyDetails &c) { return c.currencyCode; };
    a.initialValueSelector = selectWhere(&CurrencyDetails::currencyCode, args.selectedCurrencyCode);
    a.label = t.currency();
    a.searchHintText = t.paymentDialogSearchForCurrency();
    a.isRequired = false;
    a.emptyText = args.emptyValueText.value_or(t.blankEmptyDropdownValueText());
    a.onChanged = std::move(args.onChanged);
    future_ = new GlobalFutureDropDownButtonWidget<CurrencyDetails, CurrencyListResponse>(
        currencies.listCurrencies(UserManager::instance().user().tenantUid), std::move(a), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(future_);
    if (args.helperText) {
        auto *help = new QLabel(*args.helperText);
        help->setTextFormat(Qt::PlainText);
        column->addWidget(help);
    }
}

GlobalDropDownButtonWidget<CurrencyDetails> *FutureCurrencyDropdownWidget::dropDown() const {
    return future_->findChild<GlobalDropDownButtonWidget<CurrencyDetails> *>();
}

} // namespace palvik
