// FutureCountryDropdownWidget: the country choice of the customer, address and supplier forms,
// a future drop-down over the backend's country list, read once when the control is made.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/country/country.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class CountryRepository;

struct FutureCountryDropdownArgs {
    bool required = false;
    bool disabled = false;
    // Code of the country chosen when the list arrives.
    std::optional<QString> countryCode;
    std::function<void(const std::optional<Country> &)> onChanged;
};

class FutureCountryDropdownWidget : public QWidget {
    Q_OBJECT
public:
    FutureCountryDropdownWidget(CountryRepository &countries, FutureCountryDropdownArgs args,
                                QWidget *parent = nullptr);

    // The drop-down once the list has arrived, else nullptr.
    GlobalDropDownButtonWidget<Country> *dropDown() const;

private:
    GlobalFutureDropDownButtonWidget<Country, CountryListResponse> *future_ = nullptr;
};

} // namespace palvik
