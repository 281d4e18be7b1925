// ChangeDeliveryStateDialog: a choice of delivery state; it answers the state picked and writes
// nothing itself.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/enums/client_enums.h"

namespace palvik {

class GlobalButtonPrimary;

class ChangeDeliveryStateDialog : public GlobalDialog {
    Q_OBJECT
public:
    explicit ChangeDeliveryStateDialog(DeliveryStateENUM currentState, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<DeliveryStateENUM>> open(QWidget *from, DeliveryStateENUM currentState);

    // The state's label in the list; "(Deprecated) Not delivered" for notDelivered.
    static QString itemLabel(DeliveryStateENUM state);

    GlobalDropDownButtonWidget<DeliveryStateENUM> *dropdown() const { return dropdown_; }
    GlobalButtonPrimary *submitButton() const { return submit_; }

private:
    void onSubmitted();

    std::optional<DeliveryStateENUM> picked_;
    GlobalDropDownButtonWidget<DeliveryStateENUM> *dropdown_ = nullptr;
    GlobalButtonPrimary *submit_ = nullptr;
};

} // namespace palvik
