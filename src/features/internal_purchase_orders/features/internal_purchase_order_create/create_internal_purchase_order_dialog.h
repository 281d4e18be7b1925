// CreateInternalPurchaseOrderDialog: the creation of an internal order: the sending and the
// receiving store of the device's organisation, never the same one, then Confirm. It answers
// the created, empty order.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/dropdowns/store_dropdown_widget.h"
#include "data/models/internal_purchase/internal_purchase_order.h"
#include "features/deliveries/dialog_overlay_hold.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class InternalPurchaseOrderCreateCubit;
class InternalPurchaseRepository;
class StoreRepository;
struct InternalPurchaseOrderCreateState;

class CreateInternalPurchaseOrderDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "CreateInternalPurchaseOrderDialog";

    // The created order; none when dismissed. Throws AppException without an application
    // scope above from.
    static QCoro::Task<std::optional<InternalPurchaseOrder>> open(QWidget *from);

    // Starts reading the stores.
    CreateInternalPurchaseOrderDialog(StoreRepository &stores, InternalPurchaseRepository &internalPurchases,
                                      QWidget *parent = nullptr);
    ~CreateInternalPurchaseOrderDialog() override;

    InternalPurchaseOrderCreateCubit *cubit() const { return cubit_; }
    StoreDropdownWidget *fromStoreDropDown() const { return from_; }
    StoreDropdownWidget *toStoreDropDown() const { return to_; }
    GlobalButtonBody *submitButton() const { return submit_; }
    // Ctrl+Enter and the button.
    void submit();

private:
    void onState(const InternalPurchaseOrderCreateState &previous, const InternalPurchaseOrderCreateState &state);
    void buildPickers(const InternalPurchaseOrderCreateState &state, bool fromSide, bool toSide, bool focusFrom);

    InternalPurchaseOrderCreateCubit *cubit_;
    DialogOverlayHold overlay_;
    QWidget *fromSlot_ = nullptr;
    QWidget *toSlot_ = nullptr;
    QPointer<StoreDropdownWidget> from_;
    QPointer<StoreDropdownWidget> to_;
    QPointer<GlobalButtonBody> submit_;
};

} // namespace palvik
