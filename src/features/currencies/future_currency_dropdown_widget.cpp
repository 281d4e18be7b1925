// The currency drop-downs.
#include "features/currencies/future_currency_dropdown_widget.h"

#include "core/ui/dropdowns/dropdown_selectors.h"
#include "core/user_manager.h"
#include "data/repository/currency_repository.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

// What both currency drop-downs show: codes, the empty entry first.
template <typename Args>
void fillCurrencyArgs(Args &a, const std::optional<QString> &selectedCurrencyCode,
                      const std::optional<QString> &emptyValueText,
                      std::function<void(const std::optional<CurrencyDetails> &)> onChanged) {
    const AppLocalizations &t = AppLocalizations::current();
    a.itemLabel = [](const CurrencyDetails &c) { return c.currencyCode; };
    a.initialValueSelector = selectWhere(&CurrencyDetails::currencyCode, selectedCurrencyCode);
    a.label = t.currency();
    a.searchHintText = t.paymentDialogSearchForCurrency();
    a.isRequired = false;
    a.emptyText = emptyValueText.value_or(t.blankEmptyDropdownValueText());
    a.onChanged = std::move(onChanged);
}

} // namespace

GlobalDropDownArgs<CurrencyDetails> CurrencyDropdownWidget::dropDownArgs(CurrencyDropdownArgs args) {
    GlobalDropDownArgs<CurrencyDetails> a;
    a.items = args.items;
    fillCurrencyArgs(a, args.selectedCurrencyCode, args.emptyValueText, std::move(args.onChanged));
    return a;
}

CurrencyDropdownWidget::CurrencyDropdownWidget(CurrencyDropdownArgs args, QWidget *parent)
    : GlobalDropDownButtonWidget<CurrencyDetails>(dropDownArgs(std::move(args)), parent) {}

FutureCurrencyDropdownWidget::FutureCurrencyDropdownWidget(CurrencyRepository &currencies,
                                                           FutureCurrencyDropdownArgs args, QWidget *parent)
    : QWidget(parent) {
    GlobalFutureDropDownArgs<CurrencyDetails> a;
    fillCurrencyArgs(a, args.selectedCurrencyCode, args.emptyValueText, std::move(args.onChanged));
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
