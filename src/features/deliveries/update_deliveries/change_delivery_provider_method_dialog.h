// ChangeDeliveryProviderMethodDialog: the delivery method of one or several deliveries, chosen
// among the provided UpdateDeliveriesCubit's loaded methods; the write is that holder's.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "features/deliveries/dialog_overlay_hold.h"
#include "features/deliveries/update_deliveries/update_deliveries_cubit.h"

#include <QPointer>

class QHBoxLayout;

namespace palvik {

class DeliveryProviderDropdownWidget;
class GlobalButtonPrimary;

class ChangeDeliveryProviderMethodDialog : public GlobalDialog {
    Q_OBJECT
public:
    ChangeDeliveryProviderMethodDialog(QList<DeliveryDataUpdate> deliveries,
                                       std::optional<DeliveryProviderWithMethod> initialValue,
                                       UpdateDeliveriesCubit &cubit, QWidget *parent = nullptr);

    // Needs an UpdateDeliveriesCubit above from; answers the chosen method.
    static QCoro::Task<std::optional<DeliveryProviderWithMethod>>
    open(QWidget *from, QList<DeliveryDataUpdate> deliveries,
         std::optional<DeliveryProviderWithMethod> initialValue);

    DeliveryProviderDropdownWidget *dropdown() const { return dropdown_; }
    GlobalButtonPrimary *submitButton() const { return submit_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuildChoice();
    void updateSubmit();
    void onSubmitted();
    void onUpdateState(const UpdateDeliveriesState &previous, const UpdateDeliveriesState &state);

    QList<DeliveryDataUpdate> deliveries_;
    std::optional<DeliveryProviderWithMethod> initialValue_;
    std::optional<DeliveryProviderWithMethod> choice_;
    UpdateDeliveriesCubit &cubit_;
    QHBoxLayout *row_ = nullptr;
    QPointer<QWidget> choiceArea_;
    DeliveryProviderDropdownWidget *dropdown_ = nullptr;
    GlobalButtonPrimary *submit_ = nullptr;
    DialogOverlayHold overlay_;
};

} // namespace palvik
