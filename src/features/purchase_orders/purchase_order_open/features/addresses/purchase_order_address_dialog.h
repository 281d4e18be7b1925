// PurchaseOrderAddressDialog: the delivery and invoice address of the purchase order of a
// purchase order dialog, chosen among the store's addresses or typed by hand, written with one
// update. The purchase order dialog then shows the purchase order as written.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "features/deliveries/dialog_overlay_hold.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class FocusNode;
class GlobalButtonBody;
class PurchaseOrderAddressDialogCubit;
class PurchaseOrderAddressSelectionWidget;
class PurchaseOrderOpenCubit;
struct PurchaseOrderAddressDialogState;

class PurchaseOrderAddressDialog final : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "PurchaseOrderAddressDialog";

    // Completes when the dialog closes; nothing opens while the holder has no purchase order.
    static QCoro::Task<> open(QWidget *from, PurchaseOrderOpenCubit *purchaseOrderCubit);

    // Takes the holder (a child of the dialog from now on).
    explicit PurchaseOrderAddressDialog(PurchaseOrderAddressDialogCubit *cubit, QWidget *parent = nullptr);

    PurchaseOrderAddressDialogCubit *cubit() const { return cubit_; }
    // Null until the addresses are read.
    PurchaseOrderAddressSelectionWidget *selection() const { return selection_; }
    GlobalButtonBody *submitButton() const { return submit_; }
    // The indicator, the error view or the form.
    QWidget *content() const { return content_; }

private:
    void onState(const PurchaseOrderAddressDialogState &previous, const PurchaseOrderAddressDialogState &s);
    void showContent(const PurchaseOrderAddressDialogState &s);
    void buildSelection();

    PurchaseOrderAddressDialogCubit *cubit_;
    FocusNode *manualNameFocusNode_;
    QWidget *slot_;
    QPointer<QWidget> content_;
    QPointer<PurchaseOrderAddressSelectionWidget> selection_;
    QWidget *selectionSlot_ = nullptr;
    GlobalButtonBody *submit_ = nullptr;
    // What is shown: 0 the indicator, 1 the error view, 2 the form.
    int shown_ = -1;
    // The delivery choice the selection was made for ("" for the hand-typed address).
    std::optional<QString> selectionKey_;
    bool rebuildQueued_ = false;
    DialogOverlayHold overlay_;
};

} // namespace palvik
