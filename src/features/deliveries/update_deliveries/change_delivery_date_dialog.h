// ChangeDeliveryDateDialog: the agreed date of one or several deliveries, with the time slot of
// the day when it is opened for exactly one shipped delivery; the write is the provided
// UpdateDeliveriesCubit's.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/order_delivery/order_delivery_search_request.h"
#include "features/deliveries/dialog_overlay_hold.h"
#include "features/deliveries/timeslots/delivery_timeslots_cubit.h"
#include "features/deliveries/timeslots/selected_timeslot.h"
#include "features/deliveries/update_deliveries/update_deliveries_cubit.h"

#include <QPointer>

class QVBoxLayout;

namespace palvik {

class GlobalButtonPrimary;
class GlobalDateFormFieldWidget;
class TimeslotDropdownWidget;
class TimeslotListButton;

struct ChangeDeliveryDateResult {
    DateTime date;
    // Empty uid and name when no slot was chosen.
    AssociatedTimeslot timeslot;
    bool operator==(const ChangeDeliveryDateResult &) const = default;
};

class ChangeDeliveryDateDialog : public GlobalDialog {
    Q_OBJECT
public:
    ChangeDeliveryDateDialog(QList<DeliveryDataUpdate> deliveries, std::optional<DateTime> initialValue,
                             UpdateDeliveriesCubit &cubit, TimeslotRepository &timeslotRepository,
                             QWidget *parent = nullptr);
    ~ChangeDeliveryDateDialog() override;

    // Needs an UpdateDeliveriesCubit above from.
    static QCoro::Task<std::optional<ChangeDeliveryDateResult>>
    open(QWidget *from, QList<DeliveryDataUpdate> deliveries, std::optional<DateTime> initialValue = {});

    DeliveryTimeslotsCubit &timeslots() const { return *timeslots_; }
    bool hasTimeslots() const { return hasTimeslots_; }
    GlobalDateFormFieldWidget *dateField() const { return dateField_; }
    TimeslotListButton *listButton() const { return listButton_; }
    TimeslotDropdownWidget *dropdown() const { return dropdown_; }
    GlobalButtonPrimary *submitButton() const { return submit_; }
    const std::optional<DateTime> &chosenDate() const { return chosenDate_; }
    // The slot uid a submit sends now.
    QString resolveTimeslotUid() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool chosenIsInitial() const;
    void onDateChanged(const std::optional<DateTime> &date);
    void onListChoice(const SelectedTimeslot &chosen);
    void onSubmitted();
    void rebuildTimeslots();
    void updateSubmit();
    void onUpdateState(const UpdateDeliveriesState &previous, const UpdateDeliveriesState &state);

    QList<DeliveryDataUpdate> deliveries_;
    std::optional<DateTime> initialValue_;
    UpdateDeliveriesCubit &cubit_;
    DeliveryTimeslotsCubit *timeslots_;
    std::optional<DateTime> chosenDate_;
    DateTime firstDate_;
    std::optional<QString> presentTimeslotUid_;
    bool touched_ = false;
    bool hasTimeslots_ = false;
    GlobalDateFormFieldWidget *dateField_ = nullptr;
    QVBoxLayout *timeslotColumn_ = nullptr;
    QPointer<QWidget> timeslotSection_;
    TimeslotListButton *listButton_ = nullptr;
    TimeslotDropdownWidget *dropdown_ = nullptr;
    GlobalButtonPrimary *submit_ = nullptr;
    DialogOverlayHold overlay_;
};

} // namespace palvik
