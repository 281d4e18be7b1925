// PurchaseOrderNoteButton: adds or edits the free-text note of the purchase order of a purchase
// order dialog; the label follows whether the order has a note.
#pragma once

#include "core/ui/global_button_secondary.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class PurchaseOrderOpenCubit;

class PurchaseOrderNoteButton final : public GlobalButtonSecondary {
    Q_OBJECT
public:
    // The holder outlives the button.
    explicit PurchaseOrderNoteButton(PurchaseOrderOpenCubit *cubit, QWidget *parent = nullptr);

    // The note dialog; a changed text (an empty one too) is written, nothing else.
    QCoro::Task<> editNote();

private:
    void refresh();

    PurchaseOrderOpenCubit *cubit_;
};

} // namespace palvik
