// InternalPurchaseOrderOpenFormCubit: the state holder of the dialog of one internal purchase
// order: reads the order with both stores' warehouses and the sending store's stock, and carries
// out every change of it while the dialog is open: lines, what each line sends, the status steps,
// receiving into stock, the note, deletion and the PDF (download and print).
#pragma once

#include "core/base64_encoded_file.h"
#include "core/cubit.h"
#include "core/teskal_user.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/cubit/internal_purchase_order_open_form_state.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/models/internal_purchase_add_product_form_data.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class InternalPurchaseRepository;
class StockRepository;
class WarehouseRepository;

class InternalPurchaseOrderOpenFormCubit final : public Cubit<InternalPurchaseOrderOpenFormState> {
    Q_OBJECT
public:
    // The repositories outlive the holder; every call goes under the user's tenant and the
    // given organisation.
    InternalPurchaseOrderOpenFormCubit(InternalPurchaseRepository &internalPurchaseRepository,
                                       QString organizationUid, StockRepository &stockRepository,
                                       TeskalUser user, WarehouseRepository &warehouseRepository,
                                       QObject *parent = nullptr);

    // Each completes once its last state is emitted; errors end in the state, never thrown.
    QCoro::Task<> onInit(Store fromStore, QString internalPurchaseOrderUid, Store toStore);
    QCoro::Task<> onAddItem(InternalPurchaseAddProductFormData formData);
    // Hundredths.
    QCoro::Task<> updateItem(QString itemUid, qint64 quantityOrdered);
    // What the line sends; each part only when given. A changed warehouse sends 0 and no serial
    // numbers; nothing changed sends nothing.
    QCoro::Task<> onUpdateItemSendQuantity(QString itemUid, std::optional<qint64> quantitySent = std::nullopt,
                                           std::optional<QStringList> serialnumbers = std::nullopt,
                                           std::optional<QString> warehouseUid = std::nullopt);
    // Ignored while another line delete runs.
    QCoro::Task<> onDeleteItem(QString itemUid);
    QCoro::Task<> onUpdateOrderNote(QString note);
    QCoro::Task<> onSetStatusToReadyForConfirmation();
    QCoro::Task<> onSetStatusToConfirmedByStore();
    QCoro::Task<> onSetStatusToInTransit(QString trackingNumber);
    QCoro::Task<> onSetStatusToArrived();
    // Receives every line not yet received by this holder into the warehouse, then completes the
    // order. After a failure the order is read again; a new run takes only the lines left.
    QCoro::Task<> onSetStatusToReceived(QString warehouseUid);
    QCoro::Task<> onSetToCancelled();
    QCoro::Task<> onDelete();
    QCoro::Task<> onDownloadOrderAsPdf();
    QCoro::Task<> onPrintOrderAsPdf();

    // "Order <number> from <sending> to <receiving>.pdf"; needs the order and both stores.
    QString orderPdfFilename() const;
    // The lines received by the runs so far.
    const QSet<QString> &receivedItemUids() const { return received_; }

private:
    using State = InternalPurchaseOrderOpenFormState;
    // The order as a request answered it, or as read after a write, with the write's ticket.
    struct Outcome {
        std::optional<InternalPurchaseOrder> order;
        qint64 ticket = 0;
        std::exception_ptr failure;
    };
    // Sends a write; one that answers no order is followed by a read of the order. When the
    // write's answer was lost, the read decides through made whether it was made.
    using Send = std::function<QCoro::Task<std::optional<InternalPurchaseOrder>>()>;
    using Made = std::function<bool(const InternalPurchaseOrder &)>;

    const QString &tenant() const { return user_.tenantUid; }
    const QString &orderUid() const { return orderUid_; }
    QCoro::Task<InternalPurchaseOrder> fetchOrder();
    QCoro::Task<Outcome> writeAndRead(Send send, Made made);
    // Puts the order into next unless an answer to a later request was applied already.
    void take(State &next, const Outcome &outcome);
    QCoro::Task<> updateOrder(InternalPurchaseOrderUpdate update, Made made);
    // With the in-progress mark, or (sendStatus) after it: the step and its one emit.
    QCoro::Task<> updateStatus(InternalPurchaseOrderUpdate update);
    QCoro::Task<> sendStatus(InternalPurchaseOrderUpdate update);
    QCoro::Task<> writeLine(Send send, Made made, AsyncState<> State::*field);
    QCoro::Task<Base64EncodedFile> readPdf();

    InternalPurchaseRepository &internalPurchases_;
    StockRepository &stock_;
    WarehouseRepository &warehouses_;
    QString organizationUid_;
    TeskalUser user_;
    QString orderUid_;
    qint64 ticket_ = 0;
    qint64 appliedTicket_ = 0;
    QSet<QString> received_;
};

} // namespace palvik
