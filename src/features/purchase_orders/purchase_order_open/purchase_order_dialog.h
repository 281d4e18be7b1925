// PurchaseOrderDialog: the purchase order dialog: opened for one purchase order of a store, it
// owns its state holder and its focus manager and shows the loading view, the refused frame (a
// failed read or a status it does not know) or the body of an active or a finished purchase
// order, swapping the body when the status changes. onOpenPurchaseOrderEditDialog opens it from
// the other areas.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/enums/products_enums.h"
#include "features/purchase_orders/purchase_order_services.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class PurchaseOrderDialogHeaderWidget;
class PurchaseOrderFocusManager;
class PurchaseOrderOpenCubit;

class PurchaseOrderDialog final : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "PurchaseOrderDialog";
    enum class View { loading, refused, active, finished };

    // Shows the dialog as a modal route that a click outside does not close; none only when the
    // route goes without the dialog's own closing.
    static QCoro::Task<std::optional<PurchaseOrderDialogResult>> open(QWidget *from, QString purchaseOrderUid,
                                                                      QString storeUid);

    // Takes the holder (a child of the dialog from now on; closed with it) and starts its read.
    PurchaseOrderDialog(PurchaseOrderOpenCubit *cubit, QString purchaseOrderUid, QString storeUid,
                        QWidget *parent = nullptr);
    ~PurchaseOrderDialog() override;

    PurchaseOrderOpenCubit *cubit() const { return cubit_; }
    PurchaseOrderFocusManager *focusManager() const { return focus_; }
    View view() const { return view_; }
    // The view shown now (indicator, refused frame or body).
    QWidget *content() const { return content_; }

    // Pops the route with refresh true and the given purchase order.
    void closeWith(std::optional<PurchaseOrder> purchaseOrder = std::nullopt);
    // The close handler of the frame: the body's when it has one.
    void setCloseHandler(std::function<void()> onClose) { closeHandler_ = std::move(onClose); }

private:
    struct Key {
        bool failed = false;
        std::optional<QString> error;
        std::optional<PurchaseOrderStatusENUM> status;
        bool operator==(const Key &) const = default;
    };
    Key keyOf() const;
    void scheduleRebuild();
    void rebuild();
    void showView(View view, QWidget *content);
    void onClose();

    PurchaseOrderOpenCubit *cubit_;
    PurchaseOrderFocusManager *focus_;
    PurchaseOrderDialogHeaderWidget *header_;
    QWidget *slot_;
    QPointer<QWidget> content_;
    View view_ = View::loading;
    std::optional<Key> shownKey_;
    bool rebuildPending_ = false;
    std::function<void()> closeHandler_;
};

// Waits for PurchaseOrderDialog::open and passes its result on.
QCoro::Task<std::optional<PurchaseOrderDialogResult>> onOpenPurchaseOrderEditDialog(QWidget *from,
                                                                                   QString purchaseOrderUid,
                                                                                   QString storeUid);

// "PurchaseOrderDialog" (args "purchaseOrderUid", "storeUid"); once at start.
void registerPurchaseOrderDialogView();

} // namespace palvik
