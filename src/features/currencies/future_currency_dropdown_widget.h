// FutureCurrencyDropdownWidget: one of the signed-in user's tenant's currencies, read once when the
// control is made, shown by code, with an empty entry first (its text given, else the kit's
// blank text); a code the tenant lacks shows nothing chosen. CurrencyDropdownWidget: the same
// choice over a list the caller already holds.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/currency/currency_details.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class CurrencyRepository;

struct FutureCurrencyDropdownArgs {
    std::optional<QString> selectedCurrencyCode;
    std::optional<QString> emptyValueText;
    std::optional<QString> helperText;
    // None for the empty entry.
    std::function<void(const std::optional<CurrencyDetails> &)> onChanged;
};

struct CurrencyDropdownArgs {
    QList<CurrencyDetails> items;
    std::optional<QString> selectedCurrencyCode;
    std::optional<QString> emptyValueText;
    // None for the empty entry.
    std::function<void(const std::optional<CurrencyDetails> &)> onChanged;
};

class CurrencyDropdownWidget : public GlobalDropDownButtonWidget<CurrencyDetails> {
public:
    explicit CurrencyDropdownWidget(CurrencyDropdownArgs args, QWidget *parent = nullptr);

private:
    static GlobalDropDownArgs<CurrencyDetails> dropDownArgs(CurrencyDropdownArgs args);
};

class FutureCurrencyDropdownWidget : public QWidget {
    Q_OBJECT
public:
    FutureCurrencyDropdownWidget(CurrencyRepository &currencies, FutureCurrencyDropdownArgs args,
                                 QWidget *parent = nullptr);
    // Null while the read runs or after it failed.
    GlobalDropDownButtonWidget<CurrencyDetails> *dropDown() const;

private:
    GlobalFutureDropDownButtonWidget<CurrencyDetails, CurrencyListResponse> *future_ = nullptr;
};

} // namespace palvik
