// The small dialogs the internal purchase order's actions open before the holder is called:
// InternalPurchaseOrderOpenConfirmReadyForConfirmationDialog (the order and its two stores),
// InternalPurchaseOrderConfirmSetInTransitDialog (the lines sent, their sum and the tracking
// number), InternalPurchaseOrderOpenNoteDialog and InternalPurchaseOrderOpenSelectReceiveWarehouseDialog
// (the receiving store's warehouse the goods go into). Each answers nothing when closed with
// Escape or a click outside; none talks to the backend.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/internal_purchase/internal_purchase_order.h"
#include "data/models/store/store.h"
#include "data/models/warehouse/warehouse.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>


class QLabel;

namespace palvik {

class GlobalButtonPrimary;
class GlobalButtonSecondary;
class GlobalTextFieldWidget;
class FutureWarehouseAccessDropdownWidget;

struct InternalPurchaseOrderOpenConfirmReadyForConfirmationDialogResult {
    bool confirmed = false;
    bool operator==(const InternalPurchaseOrderOpenConfirmReadyForConfirmationDialogResult &) const = default;
};

class InternalPurchaseOrderOpenConfirmReadyForConfirmationDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "InternalPurchaseOrderOpenConfirmReadyForConfirmationDialog";
    InternalPurchaseOrderOpenConfirmReadyForConfirmationDialog(const Store &fromStore, const InternalPurchaseOrder &order,
                                                               const Store &toStore, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<InternalPurchaseOrderOpenConfirmReadyForConfirmationDialogResult>>
    open(QWidget *from, Store fromStore, InternalPurchaseOrder order, Store toStore);

    GlobalButtonSecondary *cancelButton() const { return cancel_; }
    GlobalButtonPrimary *submitButton() const { return submit_; }

private:
    void closeWith(bool confirmed);
    GlobalButtonSecondary *cancel_ = nullptr;
    GlobalButtonPrimary *submit_ = nullptr;
};

struct InternalPurchaseOrderConfirmSetInTransitDialogResult {
    // As typed; empty when nothing was.
    QString trackingNumber;
    bool operator==(const InternalPurchaseOrderConfirmSetInTransitDialogResult &) const = default;
};

// A line with the warehouse it is sent from (none when the list has no such warehouse).
using InternalPurchaseOrderItemWithWarehouse = std::pair<InternalPurchaseOrderItem, std::optional<Warehouse>>;

class InternalPurchaseOrderConfirmSetInTransitDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "InternalPurchaseOrderConfirmSetInTransitDialog";
    static constexpr int width = 600;
    explicit InternalPurchaseOrderConfirmSetInTransitDialog(QList<InternalPurchaseOrderItemWithWarehouse> items,
                                                            QWidget *parent = nullptr);
    static QCoro::Task<std::optional<InternalPurchaseOrderConfirmSetInTransitDialogResult>>
    open(QWidget *from, QList<InternalPurchaseOrderItemWithWarehouse> items);

    // The whole pieces sent over all lines; each line counts whole pieces only.
    static qint64 sumOfSent(const QList<InternalPurchaseOrderItemWithWarehouse> &items);
    GlobalTextFieldWidget *trackingField() const { return tracking_; }
    GlobalButtonPrimary *submitButton() const { return submit_; }
    void submit();

private:
    GlobalTextFieldWidget *tracking_ = nullptr;
    GlobalButtonPrimary *submit_ = nullptr;
};

class InternalPurchaseOrderOpenNoteDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "InternalPurchaseOrderOpenNoteDialog";
    explicit InternalPurchaseOrderOpenNoteDialog(QString note, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QString>> open(QWidget *from, QString note);

    GlobalTextFieldWidget *noteField() const { return field_; }
    GlobalButtonPrimary *saveButton() const { return save_; }

private:
    void onTextChanged(const QString &text);
    void closeWithText();
    QString note_;
    QString text_;
    GlobalTextFieldWidget *field_ = nullptr;
    GlobalButtonPrimary *save_ = nullptr;
};

class InternalPurchaseOrderOpenSelectReceiveWarehouseDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "InternalPurchaseOrderOpenSelectReceiveWarehouseDialog";
    // The warehouse list is read through the application's repositories above parent.
    InternalPurchaseOrderOpenSelectReceiveWarehouseDialog(QWidget *from, const Store &toStore, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QString>> open(QWidget *from, Store toStore);

    const QString &selectedWarehouseUid() const { return selected_; }
    FutureWarehouseAccessDropdownWidget *dropdown() const { return dropdown_; }
    GlobalButtonPrimary *submitButton() const { return submit_; }
    void submit();

private:
    QString selected_;
    QLabel *error_ = nullptr;
    FutureWarehouseAccessDropdownWidget *dropdown_ = nullptr;
    GlobalButtonPrimary *submit_ = nullptr;
};

} // namespace palvik
