// RMAOrderOpenState: the state of the RMA order dialog's holder: the order with its context, one
// one-shot status per operation, and the rules the dialog and its tables read.
#pragma once

#include "core/async_data.h"
#include "core/base64_encoded_file.h"
#include "data/models/enums/products_enums.h"
#include "features/rma_orders/rma_order_open/models/rma_order_open_data.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct RMAOrderOpenState {
    AsyncData<RMAOrderOpenData> data;
    // One-shot: every state made with next() has these back at idle.
    AsyncState<> updateReasonState;
    AsyncState<> updateNoteState;
    AsyncState<> updateOurReferenceState;
    AsyncState<> updateSupplierReferenceState;
    // The file name the backend gave the PDF, once saved.
    AsyncState<QString> downloadRMAOrderState;
    AsyncState<Base64EncodedFile> printRMAOrderState;
    AsyncState<> deleteRMAOrderState;
    // The success text.
    AsyncState<QString> addRMAOrderItemState;
    AsyncState<QString> updateRMAOrderItemState;
    AsyncState<> deleteRMAOrderItemState;
    // The status that was set.
    AsyncState<RMAOrderStatusRequestENUM> updateRMAOrderStatusState;
    AsyncState<> finalizeRMAOrderState;

    // A copy with the data kept and every action status back at idle.
    RMAOrderOpenState next() const { return RMAOrderOpenState{data}; }

    // These two only while data holds a value.
    const RMAOrder &rmaOrder() const { return data.value().rmaOrder; }
    // The newest line first: the line the backend lists last comes first.
    QList<RMAOrderItem> rmaOrderItems() const;
    // The reason whose description is the order's reason text; none without data.
    std::optional<Reason> reason() const;
    bool canEditProducts() const;
    bool canContinue() const;

    bool operator==(const RMAOrderOpenState &) const = default;
};

} // namespace palvik
