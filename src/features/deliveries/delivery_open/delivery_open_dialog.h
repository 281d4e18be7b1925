// DeliveryOpenDialog: one delivery of an order, with its header, information box, notes, the row
// of actions and its order lines; it answers the delivery it holds when closed by its close
// control, and nothing when it closed itself (deleted, or delivered).
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "features/deliveries/delivery_open/delivery_open_cubit.h"
#include "features/deliveries/dialog_overlay_hold.h"

#include <QList>
#include <QPointer>

class QVBoxLayout;

namespace palvik {

class GlobalButtonBody;
class GlobalListItem;
class Repositories;
class UpdateDeliveriesCubit;

class DeliveryOpenDialog : public GlobalDialog {
    Q_OBJECT
public:
    // updates: the provided holder of the bulk changes, or none (the dialog makes its own).
    DeliveryOpenDialog(QString deliveryUid, QString orderUid, QString storeUid, UpdateDeliveriesCubit *updates,
                       Repositories &repositories, QWidget *parent = nullptr);

    // A click beside it never closes it. Throws AppException without an application scope above.
    static QCoro::Task<std::optional<OrderDelivery>> open(QWidget *from, QString deliveryUid, QString orderUid,
                                                          QString storeUid);

    DeliveryOpenCubit *cubit() const { return cubit_; }
    UpdateDeliveriesCubit *updates() const { return updates_; }
    // Null while hidden or not built.
    GlobalButtonBody *changeAddressButton() const { return changeAddress_; }
    GlobalButtonBody *changeMethodButton() const { return changeMethod_; }
    GlobalButtonBody *changeTimesButton() const { return changeTimes_; }
    GlobalButtonBody *optionsButton() const { return options_; }
    GlobalButtonBody *changeStatusButton() const { return changeStatus_; }
    const QList<QPointer<GlobalListItem>> &lineRows() const { return lines_; }

    // What the options list offers now, in order: label and whether it is enabled.
    QList<std::pair<QString, bool>> optionEntries() const;

    QCoro::Task<> onChangeAddress();
    QCoro::Task<> onChangeMethod();
    QCoro::Task<> onChangeTimes();
    QCoro::Task<> onEditNotes();
    QCoro::Task<> onEditTrackingNumber();
    QCoro::Task<> onShowOrder();
    QCoro::Task<> onDelete();
    QCoro::Task<> onChangeStatus();

private:
    void onState(const DeliveryOpenState &previous, const DeliveryOpenState &state);
    void rebuildBody(const DeliveryOpenState &state);
    void rebuildNotes(const DeliveryOpenState &state);
    void rebuildActions(const DeliveryOpenState &state);
    void rebuildLines(const DeliveryOpenState &state);
    void react(const DeliveryOpenState &previous, const DeliveryOpenState &state);
    QCoro::Task<> printPackingList(Base64EncodedFile file, QString orderNumber);
    // Where the change dialogs find the holder of the bulk changes.
    QWidget *updatesContext() const;

    DeliveryOpenCubit *cubit_;
    QPointer<UpdateDeliveriesCubit> updates_;
    QPointer<QWidget> updatesContext_;
    DialogOverlayHold overlay_;
    QVBoxLayout *column_ = nullptr;
    QPointer<QWidget> content_;
    QVBoxLayout *notesSlot_ = nullptr;
    QVBoxLayout *actionsSlot_ = nullptr;
    QVBoxLayout *linesSlot_ = nullptr;
    QPointer<QWidget> notes_;
    QPointer<QWidget> actions_;
    QPointer<QWidget> linesList_;
    QPointer<GlobalButtonBody> changeAddress_;
    QPointer<GlobalButtonBody> changeMethod_;
    QPointer<GlobalButtonBody> changeTimes_;
    QPointer<GlobalButtonBody> options_;
    QPointer<GlobalButtonBody> changeStatus_;
    QList<QPointer<GlobalListItem>> lines_;
    std::optional<AsyncStatus> bodyLook_;
    std::optional<std::pair<QString, QString>> notesLook_;
    std::optional<std::tuple<DeliveryStateENUM, bool, bool, bool>> actionsLook_;
    std::optional<std::pair<QList<OrderItem>, std::optional<OrderItem>>> linesLook_;
};

} // namespace palvik
