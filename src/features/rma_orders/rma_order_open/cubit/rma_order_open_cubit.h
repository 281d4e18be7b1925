// RMAOrderOpenCubit: the state holder of the RMA order dialog: reads one RMA order with its
// store, supplier and the tenant's RMA reasons, and carries out every change of that order while
// the dialog is open: general data, status steps, the stock withdrawal that completes it, its
// lines, the PDF (download and print) and deletion.
#pragma once

#include "core/cubit.h"
#include "features/rma_orders/rma_order_open/cubit/rma_order_open_state.h"
#include "features/rma_orders/rma_order_open/models/rma_order_item_form_data.h"

#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class ReasonsRepository;
class RMAOrderRepository;
class StoreRepository;
class SupplierRepository;

class RMAOrderOpenCubit final : public Cubit<RMAOrderOpenState> {
    Q_OBJECT
public:
    // Starts reading the order at once. The repositories outlive the holder; the tenant of every
    // call is the device's at the moment of the call.
    RMAOrderOpenCubit(ReasonsRepository &reasonsRepository, QString rmaOrderUid,
                      RMAOrderRepository &rmaOrderRepository, StoreRepository &storeRepository,
                      SupplierRepository &supplierRepository, QObject *parent = nullptr);

    // Each completes once its last state is emitted; errors end in the state, never thrown.
    // The first read shows idle, a retry keeps the error until the reads are done.
    QCoro::Task<> onInit();
    QCoro::Task<> onNoteChanged(QString note);
    // An empty reference when the caller has none.
    QCoro::Task<> onUpdateReason(Reason reason, QString reference);
    QCoro::Task<> onOurReferenceChanged(QString text);
    QCoro::Task<> onSupplierReferenceChanged(QString text);
    QCoro::Task<> onUpdateRMAOrderStatus(RMAOrderStatusRequestENUM status);
    // Completes the order with its stock withdrawal and offers the stock report for saving.
    QCoro::Task<> onFinalizeRMAOrder();
    QCoro::Task<> onDeleteRMAOrder();
    QCoro::Task<> onDownloadRMAOrder();
    // Only fetches the PDF; the dialog prints it.
    QCoro::Task<> onPrintRMAOrder();

    QCoro::Task<> onAddRMAOrderItem(RMAOrderItemFormData formData, QString productUid);
    QCoro::Task<> onUpdateRMAOrderItem(RMAOrderItemFormData formData, QString rmaOrderItemUid);
    // Each sends every value of the line, with the one given changed. Quantities in hundredths,
    // prices in minor units.
    QCoro::Task<> onUpdateRMAOrderItemRequestedQuantity(qint64 quantity, QString rmaOrderItemUid);
    QCoro::Task<> onUpdateRMAOrderItemUnitPrice(QString rmaOrderItemUid, qint64 unitPrice);
    QCoro::Task<> onUpdateRMAOrderItemWarehouse(QString rmaOrderItemUid, QString warehouseUid);
    QCoro::Task<> onUpdateRMAOrderItemNote(QString note, QString rmaOrderItemUid);
    QCoro::Task<> onDeleteRMAOrderItem(QString rmaOrderItemUid);

private:
    // An order as one call answered it, with the ticket taken when the call was sent.
    struct Answer {
        RMAOrder order;
        qint64 ticket = 0;
    };
    // The outcome of a write that answers the whole order.
    struct Written {
        // The answer; or, when the answer was lost, the order read again that shows the write.
        std::optional<Answer> answer;
        // The order read again after a lost answer that does not show the write.
        std::optional<Answer> seen;
        std::exception_ptr failure;
    };

    QString tenant() const;
    QCoro::Task<RMAOrder> fetchRMAOrder();
    QCoro::Task<RMAOrder> updateRMAOrder(RMAOrderUpdate update);
    // Reads the order again; none when that fails.
    QCoro::Task<std::optional<Answer>> readAgain();
    // Sends the write; when its answer was lost, reads the order again and asks made whether it
    // holds the write.
    QCoro::Task<Written> write(std::function<QCoro::Task<RMAOrder>()> send,
                               std::function<bool(const RMAOrder &)> made);
    // Puts the order into next unless an answer to a later request was applied already.
    bool take(RMAOrderOpenState &next, const Answer &answer);
    // The answer (or the order read again) put into next; the failure of the write, if any.
    std::exception_ptr apply(RMAOrderOpenState &next, const Written &written);
    QCoro::Task<> updateOrder(RMAOrderUpdate update, AsyncState<> RMAOrderOpenState::*field,
                              std::function<bool(const RMAOrder &)> made);
    QCoro::Task<> updateLine(QString rmaOrderItemUid, std::function<RMAOrderItemFormData(RMAOrderItemFormData)> change);

    ReasonsRepository &reasons_;
    RMAOrderRepository &rmaOrders_;
    StoreRepository &stores_;
    SupplierRepository &suppliers_;
    QString rmaOrderUid_;
    // Every call that may answer the order takes the next ticket when it is sent.
    qint64 ticket_ = 0;
    qint64 appliedTicket_ = 0;
    QCoro::Task<> init_;
};

} // namespace palvik
