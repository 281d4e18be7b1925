// The internal purchase order dialog's state holder. Orders are applied in the order their
// requests were sent, so a late answer never replaces a newer order; a write whose answer was
// lost is followed by a read of the order before anything is sent again. A receive run
// remembers the lines it took into stock, so that a run after a failure never takes a line in
// twice.
#include "features/internal_purchase_orders/features/internal_purchase_order_open/cubit/internal_purchase_order_open_form_cubit.h"

#include "core/files/download_file.h"
#include "core/ui/global_pdf_viewer/pdf_print_service.h"
#include "core/write_outcome.h"
#include "data/repository/internal_purchase_repository.h"
#include "data/repository/stock_repository.h"
#include "data/repository/warehouse_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

using Status = InternalPurchaseOrderStatusENUM;

template <typename T>
AsyncState<T> failedWith(const std::exception_ptr &failure) {
    return AsyncState<T>::failed(exceptionMessage(failure));
}

const InternalPurchaseOrderItem *findLine(const InternalPurchaseOrder &order, const QString &uid) {
    for (const InternalPurchaseOrderItem &line : order.items)
        if (line.internalPurchaseOrderItemUid == uid) return &line;
    return nullptr;
}

} // namespace

InternalPurchaseOrderOpenFormCubit::InternalPurchaseOrderOpenFormCubit(
    InternalPurchaseRepository &internalPurchaseRepository, QString organizationUid, StockRepository &stockRepository,
    TeskalUser user, WarehouseRepository &warehouseRepository, QObject *parent)
    : Cubit<InternalPurchaseOrderOpenFormState>(InternalPurchaseOrderOpenFormState{}, parent),
      internalPurchases_(internalPurchaseRepository), stock_(stockRepository), warehouses_(warehouseRepository),
      organizationUid_(std::move(organizationUid)), user_(std::move(user)) {}

QCoro::Task<InternalPurchaseOrder> InternalPurchaseOrderOpenFormCubit::fetchOrder() {
    return internalPurchases_.getInternalPurchaseOrderDetails(orderUid_, organizationUid_, tenant());
}

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::onInit(Store fromStore, QString internalPurchaseOrderUid,
                                                         Store toStore) {
    QPointer self(this);
    orderUid_ = internalPurchaseOrderUid;
    received_.clear();
    State working = state().next();
    working.fromStore = AsyncData<Store>::complete(fromStore);
    working.toStore = AsyncData<Store>::inProgress();
    working.order = AsyncData<InternalPurchaseOrder>::inProgress();
    emit(std::move(working));
    const qint64 ticket = ++ticket_;
    InternalPurchaseOrder order;
    QList<Warehouse> fromWarehouses;
    QList<Warehouse> toWarehouses;
    try {
        order = co_await fetchOrder();
        if (!self) co_return;
        const WarehouseListResponse sending = co_await warehouses_.listWarehouses(fromStore.storeUid, tenant());
        if (!self) co_return;
        fromWarehouses = sending.items;
        const WarehouseListResponse receiving = co_await warehouses_.listWarehouses(toStore.storeUid, tenant());
        if (!self) co_return;
        toWarehouses = receiving.items;
    } catch (...) {
        if (!self) co_return;
        State failed = state().next();
        failed.order = AsyncData<InternalPurchaseOrder>::failed(exceptionMessage(std::current_exception()));
        emit(std::move(failed));
        co_return;
    }
    AsyncData<QList<ProductSearchStockDetails>> stock;
    if (!order.items.isEmpty()) {
        ProductSearchStockRequest request;
        QList<QString> productUids;
        for (const InternalPurchaseOrderItem &line : order.items) productUids << line.product.productUid;
        request.productUids = productUids;
        request.storeUids = QList<QString>{fromStore.storeUid};
        QList<ProductSearchStockDetails> found;
        try {
            const ProductSearchStockListResponse answer =
                co_await stock_.getStockListForProductsAndLocations(request, tenant());
            found = answer.items;
        } catch (...) {
            // Without stock every available quantity is 0.
        }
        if (!self) co_return;
        stock = AsyncData<QList<ProductSearchStockDetails>>::complete(std::move(found));
    }
    State done = state().next();
    if (ticket >= appliedTicket_ || !done.order.data) {
        appliedTicket_ = ticket;
        done.order = AsyncData<InternalPurchaseOrder>::complete(std::move(order));
    }
    done.toStore = AsyncData<Store>::complete(std::move(toStore));
    done.fromStoreWarehouses = AsyncData<QList<Warehouse>>::complete(std::move(fromWarehouses));
    done.toStoreWarehouses = AsyncData<QList<Warehouse>>::complete(std::move(toWarehouses));
    done.productStockInfo = std::move(stock);
    emit(std::move(done));
}

QCoro::Task<InternalPurchaseOrderOpenFormCubit::Outcome> InternalPurchaseOrderOpenFormCubit::writeAndRead(Send send,
                                                                                                       Made made) {
    QPointer self(this);
    Outcome out;
    out.ticket = ++ticket_;
    try {
        out.order = co_await send();
    } catch (...) {
        out.failure = std::current_exception();
    }
    if (!self || out.order) co_return out;
    if (out.failure && !isWriteOutcomeUnknown(out.failure)) co_return out;
    // The write did not answer the order, or its answer was lost: the backend's order tells.
    if (out.failure) out.ticket = ++ticket_;
    try {
        out.order = co_await fetchOrder();
    } catch (...) {
        if (!out.failure) out.failure = std::current_exception();
    }
    if (out.failure && out.order && made && made(*out.order)) out.failure = nullptr;
    co_return out;
}

void InternalPurchaseOrderOpenFormCubit::take(State &next, const Outcome &outcome) {
    if (!outcome.order || !next.order.data || outcome.ticket < appliedTicket_) return;
    appliedTicket_ = outcome.ticket;
    next.order = AsyncData<InternalPurchaseOrder>::complete(*outcome.order);
}

// Lines.

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::writeLine(Send send, Made made, AsyncState<> State::*field) {
    QPointer self(this);
    State working = state().next();
    working.*field = AsyncState<>::inProgress();
    emit(std::move(working));
    const Outcome outcome = co_await writeAndRead(std::move(send), std::move(made));
    if (!self) co_return;
    State done = state().next();
    take(done, outcome);
    done.*field = outcome.failure ? failedWith<NoResult>(outcome.failure) : AsyncState<>::complete();
    emit(std::move(done));
}

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::onAddItem(InternalPurchaseAddProductFormData formData) {
    if (!state().order.data) co_return;
    if (!formData.storeProduct) {
        State failed = state().next();
        failed.addItemState = AsyncState<>::failed(AppLocalizations::current().somethingWentWrong());
        emit(std::move(failed));
        co_return;
    }
    QSet<QString> before;
    for (const InternalPurchaseOrderItem &line : state().order.value().items)
        before.insert(line.internalPurchaseOrderItemUid);
    InternalPurchaseOrderItemCreate create;
    create.productUid = formData.storeProduct->productUid;
    create.quantityOrdered = formData.quantity * 100;
    Send send = [this, create]() -> QCoro::Task<std::optional<InternalPurchaseOrder>> {
        co_await internalPurchases_.createInternalPurchaseOrderItem(create, orderUid_, organizationUid_, tenant());
        co_return std::nullopt;
    };
    // After a lost answer, a line of the product that was not there before is the one added.
    const QString productUid = create.productUid;
    Made made = [before, productUid](const InternalPurchaseOrder &o) {
        return std::any_of(o.items.begin(), o.items.end(), [&](const InternalPurchaseOrderItem &l) {
            return l.product.productUid == productUid && !before.contains(l.internalPurchaseOrderItemUid);
        });
    };
    co_await writeLine(std::move(send), std::move(made), &State::addItemState);
}

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::updateItem(QString itemUid, qint64 quantityOrdered) {
    if (!state().order.data) co_return;
    InternalPurchaseOrderItemUpdate update;
    update.quantityOrdered = quantityOrdered;
    Send send = [this, update, itemUid]() -> QCoro::Task<std::optional<InternalPurchaseOrder>> {
        co_await internalPurchases_.updateInternalPurchaseOrderItemDetails(update, itemUid, orderUid_,
                                                                          organizationUid_, tenant());
        co_return std::nullopt;
    };
    Made made = [itemUid, quantityOrdered](const InternalPurchaseOrder &o) {
        const InternalPurchaseOrderItem *line = findLine(o, itemUid);
        return line && line->quantityOrdered == quantityOrdered;
    };
    co_await writeLine(std::move(send), std::move(made), &State::updateItemState);
}

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::onUpdateItemSendQuantity(QString itemUid,
                                                                           std::optional<qint64> quantitySent,
                                                                           std::optional<QStringList> serialnumbers,
                                                                           std::optional<QString> warehouseUid) {
    if (!state().order.data) co_return;
    const InternalPurchaseOrderItem *found = findLine(state().order.value(), itemUid);
    if (!found) co_return;
    const InternalPurchaseOrderItem line = *found;
    const QString currentWarehouse = state().getItemShipFromWarehouseUid(line);
    const bool quantityChanged = quantitySent && *quantitySent != line.quantitySent;
    const bool warehouseChanged = warehouseUid && *warehouseUid != currentWarehouse;
    const bool serialsChanged = serialnumbers && QList<QString>(*serialnumbers) != line.serialnumbers;
    if (!quantityChanged && !warehouseChanged && !serialsChanged) co_return;
    InternalPurchaseOrderItemSend send;
    send.warehouseUid = warehouseUid.value_or(currentWarehouse);
    if (warehouseChanged) {
        // What was counted in one warehouse says nothing of another.
        send.quantitySent = 0;
        send.serialnumbers = {};
    } else {
        send.quantitySent = quantityChanged ? *quantitySent : line.quantitySent;
        send.serialnumbers = serialsChanged ? QList<QString>(*serialnumbers) : line.serialnumbers;
    }
    Send write = [this, send, itemUid]() -> QCoro::Task<std::optional<InternalPurchaseOrder>> {
        co_await internalPurchases_.sendInternalPurchaseOrderItem(send, itemUid, orderUid_, organizationUid_,
                                                                  tenant());
        co_return std::nullopt;
    };
    Made made = [send, itemUid](const InternalPurchaseOrder &o) {
        const InternalPurchaseOrderItem *l = findLine(o, itemUid);
        return l && l->quantitySent == send.quantitySent && l->serialnumbers == send.serialnumbers &&
               l->shipFromWarehouseUid == send.warehouseUid.value_or(QString());
    };
    co_await writeLine(std::move(write), std::move(made), &State::updateItemState);
}

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::onDeleteItem(QString itemUid) {
    if (!state().order.data || state().deleteItemState.isInProgress()) co_return;
    Send send = [this, itemUid]() -> QCoro::Task<std::optional<InternalPurchaseOrder>> {
        co_await internalPurchases_.deleteInternalPurchaseOrderItem(itemUid, orderUid_, organizationUid_, tenant());
        co_return std::nullopt;
    };
    Made made = [itemUid](const InternalPurchaseOrder &o) { return findLine(o, itemUid) == nullptr; };
    co_await writeLine(std::move(send), std::move(made), &State::deleteItemState);
}

// The order.

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::updateOrder(InternalPurchaseOrderUpdate update, Made made) {
    Send send = [this, update]() -> QCoro::Task<std::optional<InternalPurchaseOrder>> {
        InternalPurchaseOrder order = co_await internalPurchases_.updateInternalPurchaseOrderDetails(
            update, orderUid_, organizationUid_, tenant());
        co_return order;
    };
    co_await writeLine(std::move(send), std::move(made), &State::updateGeneralDataState);
}

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::onUpdateOrderNote(QString note) {
    if (!state().order.data) co_return;
    InternalPurchaseOrderUpdate update;
    update.note = note;
    Made made = [note](const InternalPurchaseOrder &o) { return o.note == note; };
    co_await updateOrder(std::move(update), std::move(made));
}

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::updateStatus(InternalPurchaseOrderUpdate update) {
    if (!state().order.data) co_return;
    State working = state().next();
    working.updateStatusState = AsyncState<Status>::inProgress();
    emit(std::move(working));
    co_await sendStatus(std::move(update));
}

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::sendStatus(InternalPurchaseOrderUpdate update) {
    QPointer self(this);
    Send send = [this, update]() -> QCoro::Task<std::optional<InternalPurchaseOrder>> {
        InternalPurchaseOrder order = co_await internalPurchases_.updateInternalPurchaseOrderDetails(
            update, orderUid_, organizationUid_, tenant());
        co_return order;
    };
    const Status wanted = *update.status;
    Made made = [wanted](const InternalPurchaseOrder &o) { return o.status == wanted; };
    const Outcome outcome = co_await writeAndRead(std::move(send), std::move(made));
    if (!self) co_return;
    State done = state().next();
    take(done, outcome);
    done.updateStatusState = outcome.failure ? failedWith<Status>(outcome.failure)
                                             : AsyncState<Status>::complete(outcome.order->status);
    emit(std::move(done));
}

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::onSetStatusToReadyForConfirmation() {
    InternalPurchaseOrderUpdate update;
    update.status = Status::readyForConfirmation;
    co_await updateStatus(std::move(update));
}

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::onSetStatusToConfirmedByStore() {
    InternalPurchaseOrderUpdate update;
    update.status = Status::preparingForShipment;
    co_await updateStatus(std::move(update));
}

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::onSetStatusToInTransit(QString trackingNumber) {
    InternalPurchaseOrderUpdate update;
    update.status = Status::inTransit;
    // An empty number goes as an empty text.
    update.trackingNumber = trackingNumber;
    co_await updateStatus(std::move(update));
}

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::onSetStatusToArrived() {
    InternalPurchaseOrderUpdate update;
    update.status = Status::arrived;
    co_await updateStatus(std::move(update));
}

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::onSetToCancelled() {
    InternalPurchaseOrderUpdate update;
    update.status = Status::cancelled;
    co_await updateStatus(std::move(update));
}

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::onSetStatusToReceived(QString warehouseUid) {
    QPointer self(this);
    if (!state().order.data) co_return;
    State working = state().next();
    working.updateStatusState = AsyncState<Status>::inProgress();
    emit(std::move(working));
    const QList<InternalPurchaseOrderItem> lines = state().items();
    std::exception_ptr failure;
    QString failedLine;
    for (const InternalPurchaseOrderItem &line : lines) {
        const QString uid = line.internalPurchaseOrderItemUid;
        if (received_.contains(uid)) continue;
        InternalPurchaseOrderItemReceive receive;
        receive.quantityReceived = line.quantitySent;
        receive.receiveToWarehouseUid = warehouseUid;
        try {
            co_await internalPurchases_.receiveInternalPurchaseOrderItem(receive, uid, orderUid_, organizationUid_,
                                                                         tenant());
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        if (failure) {
            failedLine = uid;
            break;
        }
        received_.insert(uid);
    }
    if (failure) {
        // The lines before the failure are in stock: show the order as the backend holds it now.
        Outcome read;
        read.ticket = ++ticket_;
        try {
            read.order = co_await fetchOrder();
        } catch (...) {
        }
        if (!self) co_return;
        if (read.order && isWriteOutcomeUnknown(failure)) {
            // A lost answer: the read tells whether the line went in.
            const InternalPurchaseOrderItem *l = findLine(*read.order, failedLine);
            if (l && l->receiveToWarehouseUid == warehouseUid && l->quantityReceived == l->quantitySent)
                received_.insert(failedLine);
        }
        State failed = state().next();
        take(failed, read);
        failed.updateStatusState = failedWith<Status>(failure);
        emit(std::move(failed));
        co_return;
    }
    InternalPurchaseOrderUpdate update;
    update.status = Status::complete;
    co_await sendStatus(std::move(update));
}

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::onDelete() {
    QPointer self(this);
    State working = state().next();
    working.deleteOrderState = AsyncState<>::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        co_await internalPurchases_.deleteInternalPurchaseOrder(orderUid_, organizationUid_, tenant());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure && (isWriteOutcomeUnknown(failure) || isNotFoundAnswer(failure))) {
        // The order may be gone already: only a read that finds none tells.
        std::exception_ptr readFailure;
        try {
            co_await fetchOrder();
        } catch (...) {
            readFailure = std::current_exception();
        }
        if (!self) co_return;
        if (isNotFoundAnswer(readFailure)) failure = nullptr;
    }
    State done = state().next();
    done.deleteOrderState = failure ? failedWith<NoResult>(failure) : AsyncState<>::complete();
    emit(std::move(done));
}

// The PDF.

QString InternalPurchaseOrderOpenFormCubit::orderPdfFilename() const {
    const State &s = state();
    if (!s.order.data || !s.fromStore.data || !s.toStore.data) return QString();
    return AppLocalizations::current().downloadFileNameInternalPurchaseOrderPdf(
               s.order.data->internalPurchaseOrderNumber, s.fromStore.data->name, s.toStore.data->name) +
           QStringLiteral(".pdf");
}

QCoro::Task<Base64EncodedFile> InternalPurchaseOrderOpenFormCubit::readPdf() {
    return internalPurchases_.downloadInternalPurchaseOrderPDF(orderUid_, organizationUid_, tenant());
}

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::onDownloadOrderAsPdf() {
    QPointer self(this);
    const QString name = orderPdfFilename();
    if (name.isEmpty()) co_return;
    State working = state().next();
    working.downloadOrderAsPdfState = AsyncState<QString>::inProgress();
    emit(std::move(working));
    AsyncState<QString> outcome;
    try {
        const Base64EncodedFile file = co_await readPdf();
        if (!self) co_return;
        const std::optional<QString> path = co_await downloadFile(nullptr, file, name);
        // A cancelled save is no error and no success.
        if (path) outcome = AsyncState<QString>::complete(name);
    } catch (...) {
        outcome = failedWith<QString>(std::current_exception());
    }
    if (!self) co_return;
    State done = state().next();
    done.downloadOrderAsPdfState = std::move(outcome);
    emit(std::move(done));
}

QCoro::Task<> InternalPurchaseOrderOpenFormCubit::onPrintOrderAsPdf() {
    QPointer self(this);
    const QString name = orderPdfFilename();
    if (name.isEmpty()) co_return;
    State working = state().next();
    working.printOrderAsPdfState = AsyncState<>::inProgress();
    emit(std::move(working));
    AsyncState<> outcome;
    try {
        const Base64EncodedFile file = co_await readPdf();
        if (!self) co_return;
        const QByteArray bytes = QByteArray::fromBase64(file.content.toLatin1());
        const bool printed = co_await PdfPrintService::current().printPdf(nullptr, bytes, name);
        if (printed) outcome = AsyncState<>::complete();
    } catch (...) {
        outcome = failedWith<NoResult>(std::current_exception());
    }
    if (!self) co_return;
    State done = state().next();
    done.printOrderAsPdfState = std::move(outcome);
    emit(std::move(done));
}

} // namespace palvik
