// DeliveryProviderDropdownWidget: the required choice of a delivery method with its provider.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/delivery/delivery_provider.h"

#include <functional>
#include <optional>

namespace palvik {

struct DeliveryProviderDropdownArgs {
    QList<DeliveryProviderWithMethod> items;
    std::optional<DeliveryProviderWithMethod> value;
    std::optional<QString> selectedMethodUid;
    std::optional<QString> selectedProviderUid;
    bool autofocus = false;
    bool openOnAutofocus = false;
    std::function<void(const std::optional<DeliveryProviderWithMethod> &)> onChanged;
};

class DeliveryProviderDropdownWidget : public GlobalDropDownButtonWidget<DeliveryProviderWithMethod> {
public:
    explicit DeliveryProviderDropdownWidget(DeliveryProviderDropdownArgs args, QWidget *parent = nullptr);

private:
    static GlobalDropDownArgs<DeliveryProviderWithMethod> dropDownArgs(DeliveryProviderDropdownArgs args);
};

} // namespace palvik
