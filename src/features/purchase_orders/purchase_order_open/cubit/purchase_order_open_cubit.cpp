// The purchase order dialog's state holder: reading, general data, status steps, PDF, and the
// work on the lines. A write whose answer was lost is followed by a read of the order, so that
// what the backend holds is shown before anyone tries again; nothing is sent twice.
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"

#include "core/api_exception.h"
#include "core/api_number_helpers.h"
#include "core/day_boundaries.h"
#include "core/files/download_file.h"
#include "core/teskal_core_api_exception.h"
#include "core/ui/global_pdf_viewer/pdf_print_service.h"
#include "core/when_all.h"
#include "core/write_outcome.h"
#include "data/models/auth/tenant_user.h"
#include "data/models/inter_store/inter_store_purchase.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/receivement_repository.h"
#include "data/repository/supplier_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <QSet>
#include <algorithm>
#include <vector>

namespace palvik {

namespace {

using State = PurchaseOrderOpenState;
using Status = PurchaseOrderStatusENUM;

std::exception_ptr stateError(const char *what) {
    return std::make_exception_ptr(AppException(QStringLiteral("StateError"), QString::fromLatin1(what)));
}

const PurchaseOrderItem *findLine(const PurchaseOrder &order, const QString &uid) {
    for (const PurchaseOrderItem &line : order.items)
        if (line.purchaseOrderItemUid == uid) return &line;
    return nullptr;
}

QSet<QString> lineUids(const PurchaseOrder &order) {
    QSet<QString> uids;
    for (const PurchaseOrderItem &line : order.items) uids.insert(line.purchaseOrderItemUid);
    return uids;
}

// The last line of the product that was not there before; the new line of an add.
const PurchaseOrderItem *addedLine(const PurchaseOrder &order, const QString &productUid,
                                   const QSet<QString> &before) {
    for (auto it = order.items.crbegin(); it != order.items.crend(); ++it)
        if (it->productUid == productUid && !before.contains(it->purchaseOrderItemUid)) return &*it;
    return nullptr;
}

bool isPackage(const std::optional<StoreProduct> &product) { return product && product->isPackageProduct(); }

bool sameDate(const std::optional<DateTime> &a, const std::optional<DateTime> &b) {
    if (!a || !b) return a.has_value() == b.has_value();
    const DateTime::Fields x = a->fields(), y = b->fields();
    return x.year == y.year && x.month == y.month && x.day == y.day;
}

// Whether the line shows every value of the update.
bool lineShows(const PurchaseOrderItem &line, const PurchaseOrderItemUpdate &update) {
    return (!update.quantityOrdered || line.quantityOrdered == *update.quantityOrdered) &&
           (!update.supplierSku || line.supplierSku == *update.supplierSku) &&
           (!update.unitPrice || line.unitPrice == *update.unitPrice) &&
           (!update.note || line.note == *update.note) && (!update.sortOrder || line.sortOrder == *update.sortOrder) &&
           (!update.expectedDeliveryDate || sameDate(line.expectedDeliveryDate, update.expectedDeliveryDate));
}

bool isEmpty(const PurchaseOrderItemUpdate &update) { return update == PurchaseOrderItemUpdate{}; }

bool reservedFrom(const PurchaseOrderItem &line, const PurchaseOrderItemWithOrderInfo &seller) {
    if (!line.interStoreSalesOrder || !line.interStoreSalesOrder->reservationDetails.purchaseOrder) return false;
    const SalesReservationPurchaseOrder &from = *line.interStoreSalesOrder->reservationDetails.purchaseOrder;
    return from.purchaseOrderUid == seller.purchaseOrderUid && from.purchaseOrderItemUid == seller.purchaseOrderItemUid;
}

// Whether the purchase order shows the general data that was sent.
bool orderShows(const PurchaseOrder &order, const PurchaseOrderUpdate &update) {
    const auto same = [](const std::optional<QString> &sent, const QString &held) { return !sent || *sent == held; };
    return same(update.deliveryAddress, order.deliveryAddress) && same(update.deliveryCity, order.deliveryCity) &&
           same(update.deliveryCountryCode, order.deliveryCountryCode) &&
           same(update.deliveryName, order.deliveryName) && same(update.deliveryPostalCode, order.deliveryPostalCode) &&
           same(update.note, order.note) && (!update.freight || *update.freight == order.freight) &&
           (!update.discountRate || *update.discountRate == order.discountRate) &&
           (!update.reserveAfter ||
            (order.reserveAfter && order.reserveAfter->isAtSameMomentAs(*update.reserveAfter)));
}

QCoro::Task<QList<Receivement>> readConfirmedReceivements(ReceivementRepository &receivements,
                                                         QString purchaseOrderUid, QString storeUid, QString tenant) {
    QList<ReceivementStatusENUM> confirmed;
    confirmed << ReceivementStatusENUM::confirmed;
    const ReceivementListResponse page =
        co_await receivements.listReceivements(purchaseOrderUid, confirmed, storeUid, tenant);
    co_return page.items;
}

// The failure of a task run to its end; none when it succeeded.
struct Settled {
    std::exception_ptr failure;
};
QCoro::Task<Settled> settled(QCoro::Task<PurchaseOrder> task) {
    Settled out;
    try {
        co_await std::move(task);
    } catch (...) {
        out.failure = std::current_exception();
    }
    co_return out;
}

} // namespace

PurchaseOrderOpenCubit::PurchaseOrderOpenCubit(TeskalUser user, SupplierRepository &supplierRepository,
                                               PurchaseRepository &purchaseRepository,
                                               ReceivementRepository &receivementRepository, QObject *parent)
    : Cubit<PurchaseOrderOpenState>(PurchaseOrderOpenState{}, parent), user_(std::move(user)),
      suppliers_(supplierRepository), purchases_(purchaseRepository), receivements_(receivementRepository) {}

bool PurchaseOrderOpenCubit::take(PurchaseOrderOpenState &next, const Answer &answer, bool rebuildForms) {
    if (answer.ticket < appliedTicket_) return false;
    appliedTicket_ = answer.ticket;
    next.purchaseOrder = AsyncData<PurchaseOrder>::complete(answer.order);
    if (rebuildForms) next.receivementItems = State::receivementItemsOf(answer.order);
    return true;
}

QCoro::Task<std::optional<PurchaseOrderOpenCubit::Answer>> PurchaseOrderOpenCubit::readAgain(PurchaseOrder of) {
    const qint64 ticket = ++ticket_;
    std::optional<Answer> read;
    try {
        PurchaseOrder order = co_await purchases_.getPurchaseOrder(of.purchaseOrderUid, of.storeUid, tenant());
        read = Answer{std::move(order), ticket};
    } catch (...) {
    }
    co_return read;
}

QCoro::Task<PurchaseOrderOpenCubit::Written>
PurchaseOrderOpenCubit::write(std::function<QCoro::Task<PurchaseOrder>()> send,
                              std::function<bool(const PurchaseOrder &)> made, PurchaseOrder of,
                              std::optional<qint64> ticket, bool notFoundMayBeMade) {
    QPointer self(this);
    const qint64 sent = ticket ? *ticket : ++ticket_;
    Written out;
    try {
        PurchaseOrder order = co_await send();
        out.answer = Answer{std::move(order), sent};
    } catch (...) {
        out.failure = std::current_exception();
    }
    if (!self || !out.failure) co_return out;
    // The transport sends a DELETE once more when no answer came: its 404 may follow our own delete.
    const bool unknown = isWriteOutcomeUnknown(out.failure) || (notFoundMayBeMade && answeredStatus(out.failure) == 404);
    if (!unknown) co_return out;
    std::optional<Answer> read = co_await readAgain(std::move(of));
    if (!self || !read) co_return out;
    if (made(read->order)) {
        out.answer = std::move(read);
        out.failure = nullptr;
    } else {
        out.seen = std::move(read);
    }
    co_return out;
}

QCoro::Task<PurchaseOrderOpenCubit::Written> PurchaseOrderOpenCubit::sendStatus(PurchaseOrderStatusENUM status,
                                                                                PurchaseOrder of) {
    PurchaseOrderUpdate update;
    update.status = status;
    update.supplierUid = of.supplierUid;
    std::function<QCoro::Task<PurchaseOrder>()> send = [this, update, of] {
        return purchases_.updatePurchaseOrder(of.purchaseOrderUid, update, of.storeUid, tenant());
    };
    std::function<bool(const PurchaseOrder &)> made = [status](const PurchaseOrder &o) { return o.status == status; };
    return write(std::move(send), std::move(made), std::move(of));
}

QCoro::Task<PurchaseOrderOpenCubit::Written>
PurchaseOrderOpenCubit::sourceFromAnotherStore(PurchaseOrderItemWithOrderInfo selected, QString purchaseOrderItemUid,
                                               PurchaseOrder of) {
    InterStorePurchaseItemReservation reservation;
    reservation.sellerStoreUid = selected.storeUid;
    reservation.sellerPurchaseOrderUid = selected.purchaseOrderUid;
    reservation.sellerPurchaseOrderItemUid = selected.purchaseOrderItemUid;
    std::function<QCoro::Task<PurchaseOrder>()> send = [this, reservation, purchaseOrderItemUid, of] {
        return purchases_.sourcePurchaseOrderItemFromAnotherStorePurchaseOrder(
            reservation, purchaseOrderItemUid, of.purchaseOrderUid, of.storeUid, tenant());
    };
    std::function<bool(const PurchaseOrder &)> made = [selected, purchaseOrderItemUid](const PurchaseOrder &o) {
        const PurchaseOrderItem *line = findLine(o, purchaseOrderItemUid);
        return line && reservedFrom(*line, selected);
    };
    return write(std::move(send), std::move(made), std::move(of));
}

// Reading.

QCoro::Task<> PurchaseOrderOpenCubit::onInit(QString purchaseOrderUid, QString storeUid) {
    QPointer self(this);
    State reading = state().next();
    reading.supplier = AsyncData<Supplier>::inProgress();
    reading.purchaseOrder = AsyncData<PurchaseOrder>::inProgress();
    emit(std::move(reading));
    const qint64 ticket = ++ticket_;
    std::exception_ptr failure;
    std::optional<PurchaseOrder> order;
    try {
        order = co_await purchases_.getPurchaseOrder(purchaseOrderUid, storeUid, tenant());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    std::optional<Supplier> supplier;
    if (!failure) {
        try {
            supplier = co_await suppliers_.getSupplier(order->supplierUid, tenant());
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
    }
    QList<Receivement> confirmed;
    if (!failure) {
        try {
            confirmed = co_await readConfirmedReceivements(receivements_, order->purchaseOrderUid, order->storeUid,
                                                           tenant());
        } catch (...) {
            // A user without the right to list receivements still opens the purchase order.
            if (answeredStatus(std::current_exception()) != 403) failure = std::current_exception();
        }
        if (!self) co_return;
    }
    State done = state().next();
    if (failure) {
        done.purchaseOrder = AsyncData<PurchaseOrder>::failed(exceptionMessage(failure));
    } else {
        done.supplier = AsyncData<Supplier>::complete(*supplier);
        take(done, Answer{*order, ticket}, true);
        done.confirmedReceivements = std::move(confirmed);
    }
    emit(std::move(done));
}

QCoro::Task<> PurchaseOrderOpenCubit::onRefreshPurchaseOrder(std::optional<PurchaseOrder> purchaseOrder) {
    QPointer self(this);
    if (purchaseOrder) {
        State next = state().next();
        take(next, Answer{std::move(*purchaseOrder), ++ticket_}, false);
        emit(std::move(next));
        co_return;
    }
    if (!state().purchaseOrder.data) co_return;
    const PurchaseOrder of = *state().purchaseOrder.data;
    const qint64 ticket = ++ticket_;
    std::optional<PurchaseOrder> read;
    std::exception_ptr failure;
    try {
        read = co_await purchases_.getPurchaseOrder(of.purchaseOrderUid, of.storeUid, tenant());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    State next = state().next();
    if (read)
        take(next, Answer{std::move(*read), ticket}, false);
    else
        next.refreshPurchaseOrderState = AsyncState<>::failed(exceptionMessage(failure));
    emit(std::move(next));
}

QCoro::Task<> PurchaseOrderOpenCubit::onRefreshConfirmedReceivements() {
    QPointer self(this);
    if (!state().purchaseOrder.data) co_return;
    const PurchaseOrder of = *state().purchaseOrder.data;
    QList<Receivement> confirmed;
    try {
        confirmed = co_await readConfirmedReceivements(receivements_, of.purchaseOrderUid, of.storeUid, tenant());
    } catch (...) {
    }
    if (!self) co_return;
    State next = state().next();
    next.confirmedReceivements = std::move(confirmed);
    emit(std::move(next));
}

// The purchase order.

QCoro::Task<> PurchaseOrderOpenCubit::onGeneralDataUpdated(PurchaseOrderGeneralFormData form) {
    QPointer self(this);
    if (!state().purchaseOrder.data) co_return;
    const PurchaseOrder of = *state().purchaseOrder.data;
    State working = state().next();
    working.updateGeneralDataState = AsyncState<>::inProgress();
    emit(std::move(working));
    PurchaseOrderUpdate update;
    update.deliveryAddress = form.deliveryAddress;
    update.deliveryCity = form.deliveryCity;
    update.deliveryCountryCode = form.deliveryCountryCode;
    update.deliveryName = form.deliveryName;
    update.deliveryPostalCode = form.deliveryPostalCode;
    update.note = form.note;
    update.discountRate = form.discountRate;
    update.freight = form.freight;
    update.invoiceAddress = PurchaseOrderUpdateInvoiceAddress::fromPurchaseOrderInvoiceAddress(form.invoiceAddress);
    update.reserveAfter = endOfDateUtc(form.reserveAfter);
    update.supplierUid = of.supplierUid;
    std::function<QCoro::Task<PurchaseOrder>()> send = [this, update, of] {
        return purchases_.updatePurchaseOrder(of.purchaseOrderUid, update, of.storeUid, tenant());
    };
    std::function<bool(const PurchaseOrder &)> made = [update](const PurchaseOrder &o) { return orderShows(o, update); };
    const Written written = co_await write(std::move(send), std::move(made), of);
    if (!self) co_return;
    emitWritten(written, &State::updateGeneralDataState, true, true);
}

QCoro::Task<> PurchaseOrderOpenCubit::onNewSetAsSentToSupplier(std::optional<QString> email, bool sendEmail) {
    QPointer self(this);
    if (!state().purchaseOrder.data) co_return;
    const PurchaseOrder of = *state().purchaseOrder.data;
    State working = state().next();
    working.updateStatusState = AsyncState<PurchaseOrderStatusChange>::inProgress();
    emit(std::move(working));
    const Written written = co_await sendStatus(Status::sentToSupplier, of);
    if (!self) co_return;
    if (!written.answer) {
        State failed = state().next();
        if (written.seen) take(failed, *written.seen, true);
        failed.updateStatusState = AsyncState<PurchaseOrderStatusChange>::failed(exceptionMessage(written.failure));
        emit(std::move(failed));
        co_return;
    }
    AsyncState<> mailed;
    if (sendEmail && email && !email->isEmpty()) {
        // A lost answer is reported as a failure: the e-mail is never sent again by itself.
        try {
            co_await purchases_.sendPurchaseOrderEmail(*email, of.purchaseOrderUid, of.storeUid, tenant());
            mailed = AsyncState<>::complete();
        } catch (...) {
            mailed = AsyncState<>::failed(exceptionMessage(std::current_exception()));
        }
        if (!self) co_return;
    }
    State done = state().next();
    take(done, *written.answer, true);
    done.sendOrderToEmailState = mailed;
    done.updateStatusState = AsyncState<PurchaseOrderStatusChange>::complete(
        PurchaseOrderStatusChange{written.answer->order.status, !mailed.isError()});
    emit(std::move(done));
}

QCoro::Task<> PurchaseOrderOpenCubit::onSetAsReceived(bool closeDialog) {
    QPointer self(this);
    if (!state().purchaseOrder.data) co_return;
    const PurchaseOrder of = *state().purchaseOrder.data;
    State working = state().next();
    working.updateStatusState = AsyncState<PurchaseOrderStatusChange>::inProgress();
    emit(std::move(working));
    const Written written = co_await sendStatus(Status::received, of);
    if (!self) co_return;
    State done = state().next();
    if (written.answer) {
        take(done, *written.answer, false);
        done.updateStatusState = AsyncState<PurchaseOrderStatusChange>::complete(
            PurchaseOrderStatusChange{written.answer->order.status, closeDialog});
    } else {
        if (written.seen) take(done, *written.seen, false);
        done.updateStatusState = AsyncState<PurchaseOrderStatusChange>::failed(exceptionMessage(written.failure));
    }
    emit(std::move(done));
}

QCoro::Task<> PurchaseOrderOpenCubit::onSetToPartiallyReceived() {
    return statusStep(Status::partiallyReceived, &State::setToPartiallyReceivedState, true);
}

// The dialog closes next: the returned order is not taken.
QCoro::Task<> PurchaseOrderOpenCubit::onSetToInTransit() {
    return statusStep(Status::inTransit, &State::setToInTransitState, false);
}

QCoro::Task<> PurchaseOrderOpenCubit::onArchive() { return statusStep(Status::closed, &State::archiveOrderState, false); }

QCoro::Task<> PurchaseOrderOpenCubit::statusStep(PurchaseOrderStatusENUM status, AsyncState<> State::*field,
                                                 bool takeAnswer) {
    QPointer self(this);
    if (!state().purchaseOrder.data) co_return;
    const PurchaseOrder of = *state().purchaseOrder.data;
    State working = state().next();
    working.*field = AsyncState<>::inProgress();
    emit(std::move(working));
    const Written written = co_await sendStatus(status, of);
    if (!self) co_return;
    emitWritten(written, field, takeAnswer, true);
}

void PurchaseOrderOpenCubit::emitWritten(const Written &written, AsyncState<> State::*field, bool takeAnswer,
                                         bool rebuildForms) {
    State done = state().next();
    if (written.answer) {
        if (takeAnswer) take(done, *written.answer, rebuildForms);
        done.*field = AsyncState<>::complete();
    } else {
        if (written.seen) take(done, *written.seen, rebuildForms);
        done.*field = AsyncState<>::failed(exceptionMessage(written.failure));
    }
    emit(std::move(done));
}

QCoro::Task<> PurchaseOrderOpenCubit::onDelete() {
    QPointer self(this);
    if (!state().purchaseOrder.data) co_return;
    const PurchaseOrder of = *state().purchaseOrder.data;
    State working = state().next();
    working.deleteOrderState = AsyncState<>::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        co_await purchases_.deletePurchaseOrder(of.purchaseOrderUid, of.storeUid, tenant());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    std::optional<PurchaseOrder> stillThere;
    // The transport sends a DELETE once more when no answer came: its 404 may follow our own delete.
    if (failure && (isWriteOutcomeUnknown(failure) || answeredStatus(failure) == 404)) {
        // Gone on a read again: the delete was made.
        std::exception_ptr readFailure;
        try {
            stillThere = co_await purchases_.getPurchaseOrder(of.purchaseOrderUid, of.storeUid, tenant());
        } catch (...) {
            readFailure = std::current_exception();
        }
        if (!self) co_return;
        if (readFailure && answeredStatus(readFailure) == 404) failure = nullptr;
    }
    State done = state().next();
    if (failure)
        done.deleteOrderState = AsyncState<>::failed(exceptionMessage(failure));
    else
        done.deleteOrderState = AsyncState<>::complete();
    emit(std::move(done));
}

QCoro::Task<> PurchaseOrderOpenCubit::onRecalculateFreightCost() {
    QPointer self(this);
    if (!state().purchaseOrder.data || !state().supplier.data) co_return;
    const PurchaseOrder of = *state().purchaseOrder.data;
    const qint64 freight = state().freightCostCalculatedFromSupplierFreightPercentage();
    State working = state().next();
    working.recalculateFreightCostState = AsyncState<>::inProgress();
    emit(std::move(working));
    PurchaseOrderUpdate update;
    update.freight = freight;
    update.supplierUid = of.supplierUid;
    std::function<QCoro::Task<PurchaseOrder>()> send = [this, update, of] {
        return purchases_.updatePurchaseOrder(of.purchaseOrderUid, update, of.storeUid, tenant());
    };
    std::function<bool(const PurchaseOrder &)> made = [freight](const PurchaseOrder &o) { return o.freight == freight; };
    const Written written = co_await write(std::move(send), std::move(made), of);
    if (!self) co_return;
    emitWritten(written, &State::recalculateFreightCostState, true, false);
}

QCoro::Task<std::pair<Base64EncodedFile, QString>> PurchaseOrderOpenCubit::readPdf(PurchaseOrder of) {
    const QString name = AppLocalizations::current().downloadFileNamePurchaseOrderPdf(of.purchaseNumber, of.supplierName);
    Base64EncodedFile file = co_await purchases_.getPurchaseOrderAsPdf(of.purchaseOrderUid, of.storeUid, tenant());
    co_return std::pair{std::move(file), name};
}

QCoro::Task<> PurchaseOrderOpenCubit::onDownloadOrderAsPdf() {
    QPointer self(this);
    if (!state().purchaseOrder.data) co_return;
    const PurchaseOrder of = *state().purchaseOrder.data;
    State working = state().next();
    working.downloadOrderAsPdfState = AsyncState<QString>::inProgress();
    emit(std::move(working));
    AsyncState<QString> outcome;
    try {
        auto [file, name] = co_await readPdf(of);
        const std::optional<QString> path = co_await downloadFile(nullptr, file, name);
        // A cancelled save is no error.
        if (path) outcome = AsyncState<QString>::complete(name);
    } catch (...) {
        outcome = AsyncState<QString>::failed(exceptionMessage(std::current_exception()));
    }
    if (!self) co_return;
    State done = state().next();
    done.downloadOrderAsPdfState = std::move(outcome);
    emit(std::move(done));
}

QCoro::Task<> PurchaseOrderOpenCubit::onPrintOrderAsPdf() {
    QPointer self(this);
    if (!state().purchaseOrder.data) co_return;
    const PurchaseOrder of = *state().purchaseOrder.data;
    State working = state().next();
    working.printOrderAsPdfState = AsyncState<>::inProgress();
    emit(std::move(working));
    AsyncState<> outcome;
    try {
        auto [file, name] = co_await readPdf(of);
        const QByteArray bytes = QByteArray::fromBase64(file.content.toLatin1());
        const bool printed = co_await PdfPrintService::current().printPdf(nullptr, bytes, name);
        if (printed) outcome = AsyncState<>::complete();
    } catch (...) {
        outcome = AsyncState<>::failed(exceptionMessage(std::current_exception()));
    }
    if (!self) co_return;
    State done = state().next();
    done.printOrderAsPdfState = std::move(outcome);
    emit(std::move(done));
}

// Lines.

QCoro::Task<> PurchaseOrderOpenCubit::onNewAddItem(AddProductFormData form) {
    QPointer self(this);
    if (!state().purchaseOrder.data) co_return;
    const PurchaseOrder of = *state().purchaseOrder.data;
    State working = state().next();
    working.addItemState = AsyncState<PurchaseOrderItem>::inProgress();
    emit(std::move(working));
    if (!form.storeProduct) {
        State failed = state().next();
        failed.addItemState = AsyncState<PurchaseOrderItem>::failed(AppLocalizations::current().somethingWentWrong());
        emit(std::move(failed));
        co_return;
    }
    const QString productUid = form.storeProduct->productUid;
    const bool package = isPackage(form.storeProduct);
    PurchaseOrderItemCreate create;
    create.productUid = productUid;
    create.quantityOrdered = doubleToApiValue(form.quantity);
    if (!package) create.unitPrice = form.unitPrice;
    create.supplierSku = form.supplierSku;
    create.note = form.note;
    create.expectedDeliveryDate = form.expectedDeliveryDate;
    const QSet<QString> before = lineUids(of);
    std::function<QCoro::Task<PurchaseOrder>()> send = [this, create, of] {
        return purchases_.addPurchaseOrderItem(create, of.purchaseOrderUid, of.storeUid, tenant());
    };
    std::function<bool(const PurchaseOrder &)> made = [productUid, before](const PurchaseOrder &o) {
        return addedLine(o, productUid, before) != nullptr;
    };
    Written written = co_await write(std::move(send), std::move(made), of);
    if (!self) co_return;
    const PurchaseOrderItem *found = written.answer ? addedLine(written.answer->order, productUid, before) : nullptr;
    if (!found) {
        State failed = state().next();
        if (written.seen) take(failed, *written.seen, false);
        if (written.answer) take(failed, *written.answer, false);
        const std::exception_ptr failure = written.failure ? written.failure : stateError("The new line is missing");
        failed.addItemState = AsyncState<PurchaseOrderItem>::failed(exceptionMessage(failure));
        emit(std::move(failed));
        co_return;
    }
    const PurchaseOrderItem added = *found;
    const bool done = co_await finishLineWrite(*written.answer, form.selectedInterStorePurchase, added,
                                               &State::addItemState, false, form.expectedDeliveryDate);
    if (!self || !done) co_return;
    if (!package) co_await promptUpdateSupplierProductPurchasePrice(form.unitPrice, productUid, added.supplierSku);
}

QCoro::Task<bool> PurchaseOrderOpenCubit::finishLineWrite(Answer latest,
                                                          std::optional<PurchaseOrderItemWithOrderInfo> seller,
                                                          PurchaseOrderItem line,
                                                          AsyncState<PurchaseOrderItem> State::*field,
                                                          bool rebuildForms, std::optional<DateTime> lastDate) {
    QPointer self(this);
    if (seller) {
        const Written sourced = co_await sourceFromAnotherStore(*seller, line.purchaseOrderItemUid, latest.order);
        if (!self) co_return false;
        if (!sourced.answer) {
            // The line stays, without the link.
            State failed = state().next();
            take(failed, sourced.seen ? *sourced.seen : latest, rebuildForms);
            failed.*field = AsyncState<PurchaseOrderItem>::failed(exceptionMessage(sourced.failure));
            emit(std::move(failed));
            co_return false;
        }
        latest = *sourced.answer;
    }
    State done = state().next();
    take(done, latest, rebuildForms);
    done.*field = AsyncState<PurchaseOrderItem>::complete(line);
    if (lastDate) done.lastSetExpectedDeliveryDate = lastDate;
    emit(std::move(done));
    co_return true;
}

QCoro::Task<> PurchaseOrderOpenCubit::onNewUpdateItem(AddProductFormData form, QString purchaseOrderItemUid) {
    if (!state().purchaseOrder.data) return updateItem(purchaseOrderItemUid, {});
    ItemValues values;
    values.quantityOrdered = doubleToApiValue(form.quantity);
    if (!isPackage(form.storeProduct)) values.unitPrice = form.unitPrice;
    values.supplierSku = form.supplierSku;
    values.expectedDeliveryDate = form.expectedDeliveryDate;
    values.note = form.note;
    // Not again from the line it is already reserved from.
    const PurchaseOrderItem *line = findLine(*state().purchaseOrder.data, purchaseOrderItemUid);
    if (form.selectedInterStorePurchase && !(line && reservedFrom(*line, *form.selectedInterStorePurchase)))
        values.interStorePurchaseItem = form.selectedInterStorePurchase;
    return updateItem(purchaseOrderItemUid, std::move(values));
}

QCoro::Task<> PurchaseOrderOpenCubit::onNewUpdateItemQuantityOrdered(QString purchaseOrderItemUid,
                                                                     qint64 quantityOrdered) {
    ItemValues values;
    values.quantityOrdered = quantityOrdered;
    return updateItem(std::move(purchaseOrderItemUid), std::move(values));
}

QCoro::Task<> PurchaseOrderOpenCubit::onNewUpdateItemSupplierSku(QString purchaseOrderItemUid, QString supplierSku) {
    ItemValues values;
    values.supplierSku = std::move(supplierSku);
    return updateItem(std::move(purchaseOrderItemUid), std::move(values));
}

QCoro::Task<> PurchaseOrderOpenCubit::onNewUpdateItemUnitPrice(QString purchaseOrderItemUid, qint64 unitPrice) {
    ItemValues values;
    values.unitPrice = unitPrice;
    return updateItem(std::move(purchaseOrderItemUid), std::move(values));
}

QCoro::Task<> PurchaseOrderOpenCubit::onNewUpdateItemNote(QString purchaseOrderItemUid, QString note) {
    ItemValues values;
    values.note = std::move(note);
    return updateItem(std::move(purchaseOrderItemUid), std::move(values));
}

QCoro::Task<> PurchaseOrderOpenCubit::onNewUpdateItemExpectedDeliveryDate(std::optional<DateTime> date,
                                                                          QString purchaseOrderItemUid) {
    if (date) {
        State next = state().next();
        next.lastSetExpectedDeliveryDate = date;
        emit(std::move(next));
    }
    ItemValues values;
    values.expectedDeliveryDate = date;
    return updateItem(std::move(purchaseOrderItemUid), std::move(values));
}

QCoro::Task<> PurchaseOrderOpenCubit::updateItem(QString purchaseOrderItemUid, ItemValues values) {
    QPointer self(this);
    if (!state().purchaseOrder.data) co_return;
    PurchaseOrderItemUpdate update;
    update.quantityOrdered = values.quantityOrdered;
    update.supplierSku = values.supplierSku;
    update.unitPrice = values.unitPrice;
    update.expectedDeliveryDate = values.expectedDeliveryDate;
    update.note = values.note;
    // Nothing to change: nothing is sent (an empty body would be answered as a success).
    if (isEmpty(update) && !values.interStorePurchaseItem) co_return;
    const PurchaseOrder of = *state().purchaseOrder.data;
    State working = state().next();
    working.updateItemState = AsyncState<PurchaseOrderItem>::inProgress();
    emit(std::move(working));
    const PurchaseOrderItem *current = findLine(of, purchaseOrderItemUid);
    const std::optional<PurchaseOrderItem> remembered =
        current ? std::optional<PurchaseOrderItem>(*current) : std::nullopt;
    Written written;
    if (isEmpty(update)) {
        written.answer = Answer{of, appliedTicket_};
    } else {
        std::function<QCoro::Task<PurchaseOrder>()> send = [this, update, purchaseOrderItemUid, of] {
            return purchases_.updatePurchaseOrderItem(purchaseOrderItemUid, update, of.purchaseOrderUid, of.storeUid,
                                                      tenant());
        };
        std::function<bool(const PurchaseOrder &)> made = [update, purchaseOrderItemUid](const PurchaseOrder &o) {
            const PurchaseOrderItem *line = findLine(o, purchaseOrderItemUid);
            return line && lineShows(*line, update);
        };
        written = co_await write(std::move(send), std::move(made), of);
        if (!self) co_return;
    }
    const PurchaseOrderItem *found = written.answer ? findLine(written.answer->order, purchaseOrderItemUid) : nullptr;
    if (!found) {
        State failed = state().next();
        if (written.seen) take(failed, *written.seen, true);
        const std::exception_ptr failure = written.failure ? written.failure : stateError("The changed line is missing");
        failed.updateItemState = AsyncState<PurchaseOrderItem>::failed(exceptionMessage(failure));
        emit(std::move(failed));
        co_return;
    }
    const PurchaseOrderItem changed = *found;
    const bool done = co_await finishLineWrite(*written.answer, values.interStorePurchaseItem, changed,
                                               &State::updateItemState, true, std::nullopt);
    if (!self || !done) co_return;
    if (values.unitPrice && remembered && remembered->unitPrice != *values.unitPrice && !changed.isPackageProduct())
        co_await promptUpdateSupplierProductPurchasePrice(*values.unitPrice, changed.productUid, changed.supplierSku);
}

QCoro::Task<> PurchaseOrderOpenCubit::changeExpectedDeliveryDateOnAllPurchaseOrderLines(DateTime date) {
    QPointer self(this);
    if (!state().purchaseOrder.data) co_return;
    const PurchaseOrder of = *state().purchaseOrder.data;
    State working = state().next();
    working.updateItemState = AsyncState<PurchaseOrderItem>::inProgress();
    emit(std::move(working));
    PurchaseOrderItemUpdate update;
    update.expectedDeliveryDate = date;
    // All in flight together; each runs to its end before the order is read again.
    std::vector<QCoro::Task<Settled>> updates;
    for (const PurchaseOrderItem &line : of.items) {
        ++ticket_;
        updates.push_back(settled(purchases_.updatePurchaseOrderItem(line.purchaseOrderItemUid, update,
                                                                     of.purchaseOrderUid, of.storeUid, tenant())));
    }
    const std::vector<Settled> outcomes = co_await whenAll(std::move(updates));
    if (!self) co_return;
    std::exception_ptr failure;
    for (const Settled &outcome : outcomes)
        if (outcome.failure && !failure) failure = outcome.failure;
    // Also after a failure, so that the lines already changed show.
    const qint64 ticket = ++ticket_;
    std::optional<PurchaseOrder> read;
    std::exception_ptr readFailure;
    try {
        read = co_await purchases_.getPurchaseOrder(of.purchaseOrderUid, of.storeUid, tenant());
    } catch (...) {
        readFailure = std::current_exception();
    }
    if (!self) co_return;
    State done = state().next();
    if (read) take(done, Answer{std::move(*read), ticket}, false);
    if (!failure) failure = readFailure;
    if (failure) {
        done.updateItemState = AsyncState<PurchaseOrderItem>::failed(exceptionMessage(failure));
    } else {
        done.lastSetExpectedDeliveryDate = date;
        done.updateItemState = AsyncState<PurchaseOrderItem>::complete();
    }
    emit(std::move(done));
}

QCoro::Task<> PurchaseOrderOpenCubit::onNewAddPastedTableItems(QList<ParsedPurchaseOrderItemTableData> rows) {
    QPointer self(this);
    if (!state().purchaseOrder.data) co_return;
    PurchaseOrder of = *state().purchaseOrder.data;
    State working = state().next();
    working.addPastedTableItemsState = AsyncState<>::inProgress();
    emit(std::move(working));
    std::optional<Answer> last;
    std::optional<Answer> seen;
    std::exception_ptr failure;
    for (const ParsedPurchaseOrderItemTableData &row : rows) {
        PurchaseOrderItemCreate create;
        create.productUid = row.productUid;
        create.supplierSku = row.supplierSku;
        create.quantityOrdered = intToApiDecimalValue(row.quantity);
        create.unitPrice = row.unitPrice;
        create.expectedDeliveryDate = row.expectedDeliveryDate;
        const QSet<QString> before = lineUids(of);
        const QString productUid = row.productUid;
        std::function<QCoro::Task<PurchaseOrder>()> send = [this, create, of] {
            return purchases_.addPurchaseOrderItem(create, of.purchaseOrderUid, of.storeUid, tenant());
        };
        std::function<bool(const PurchaseOrder &)> made = [productUid, before](const PurchaseOrder &o) {
            return addedLine(o, productUid, before) != nullptr;
        };
        Written written = co_await write(std::move(send), std::move(made), of);
        if (!self) co_return;
        if (!written.answer) {
            failure = written.failure;
            seen = std::move(written.seen);
            break;
        }
        last = written.answer;
        of = last->order;
    }
    if (failure && !seen) {
        // Best effort: the table shows the rows that went in.
        seen = co_await readAgain(of);
        if (!self) co_return;
    }
    State done = state().next();
    if (failure) {
        if (seen) take(done, *seen, false);
        done.addPastedTableItemsState = AsyncState<>::failed(exceptionMessage(failure));
    } else {
        if (last) take(done, *last, false);
        if (!rows.isEmpty() && rows.last().expectedDeliveryDate)
            done.lastSetExpectedDeliveryDate = rows.last().expectedDeliveryDate;
        done.addPastedTableItemsState = AsyncState<>::complete();
    }
    emit(std::move(done));
}

QCoro::Task<> PurchaseOrderOpenCubit::onDeleteItem(QString purchaseOrderItemUid) {
    QPointer self(this);
    if (state().deleteItemState.isInProgress() || !state().purchaseOrder.data) co_return;
    const PurchaseOrder of = *state().purchaseOrder.data;
    State working = state().next();
    working.deleteItemState = AsyncState<>::inProgress();
    emit(std::move(working));
    const PurchaseOrderItem *line = findLine(of, purchaseOrderItemUid);
    if (!line || !state().canDeleteItem(*line)) {
        const AppLocalizations &l = AppLocalizations::current();
        const QString text = !line                               ? l.somethingWentWrong()
                             : line->hasOnlyConfirmedReceivements() ? l.purchaseOrderItemDeleteWhenConfirmationBannerText()
                                                                    : l.purchaseOrderItemDeleteWhenReceivementBannerText();
        State refused = state().next();
        refused.deleteItemState = AsyncState<>::failed(text);
        emit(std::move(refused));
        co_return;
    }
    std::function<QCoro::Task<PurchaseOrder>()> send = [this, purchaseOrderItemUid, of] {
        return purchases_.removePurchaseOrderItem(purchaseOrderItemUid, of.purchaseOrderUid, of.storeUid, tenant());
    };
    std::function<bool(const PurchaseOrder &)> made = [purchaseOrderItemUid](const PurchaseOrder &o) {
        return findLine(o, purchaseOrderItemUid) == nullptr;
    };
    const Written written = co_await write(std::move(send), std::move(made), of, std::nullopt, true);
    if (!self) co_return;
    emitWritten(written, &State::deleteItemState, true, true);
}

QCoro::Task<> PurchaseOrderOpenCubit::onUpdateItemSortOrder(PurchaseOrderItem line, qint64 sortOrder) {
    QPointer self(this);
    if (!state().purchaseOrder.data) co_return;
    const PurchaseOrder of = *state().purchaseOrder.data;
    const QList<PurchaseOrderItem> kept = of.items;
    QList<PurchaseOrderItem> moved = kept;
    for (PurchaseOrderItem &l : moved)
        if (l.purchaseOrderItemUid == line.purchaseOrderItemUid) l = l.copyWith({}, sortOrder);
    std::stable_sort(moved.begin(), moved.end(),
                     [](const PurchaseOrderItem &a, const PurchaseOrderItem &b) { return a.sortOrder < b.sortOrder; });
    // Shown at once, under the ticket of the write that follows.
    const qint64 ticket = ++ticket_;
    State showing = state().next();
    take(showing, Answer{of.copyWith(moved), ticket}, true);
    showing.updateItemState = AsyncState<PurchaseOrderItem>::inProgress();
    emit(std::move(showing));
    PurchaseOrderItemUpdate update;
    update.sortOrder = sortOrder;
    const QString uid = line.purchaseOrderItemUid;
    std::function<QCoro::Task<PurchaseOrder>()> send = [this, update, uid, of] {
        return purchases_.updatePurchaseOrderItem(uid, update, of.purchaseOrderUid, of.storeUid, tenant());
    };
    std::function<bool(const PurchaseOrder &)> made = [uid, sortOrder](const PurchaseOrder &o) {
        const PurchaseOrderItem *l = findLine(o, uid);
        return l && l->sortOrder == sortOrder;
    };
    const Written written = co_await write(std::move(send), std::move(made), of, ticket);
    if (!self) co_return;
    const PurchaseOrderItem *found = written.answer ? findLine(written.answer->order, uid) : nullptr;
    State done = state().next();
    if (found) {
        take(done, *written.answer, true);
        done.updateItemState = AsyncState<PurchaseOrderItem>::complete(*found);
    } else {
        if (written.seen) {
            take(done, *written.seen, true);
        } else if (appliedTicket_ == ticket && done.purchaseOrder.data) {
            // Back to the old order, unless something newer is shown by now.
            done.purchaseOrder = AsyncData<PurchaseOrder>::complete(done.purchaseOrder.data->copyWith(kept));
            done.receivementItems = State::receivementItemsOf(*done.purchaseOrder.data);
        }
        const std::exception_ptr failure = written.failure ? written.failure : stateError("The moved line is missing");
        done.updateItemState = AsyncState<PurchaseOrderItem>::failed(exceptionMessage(failure));
    }
    emit(std::move(done));
}

// Supplier purchase price.

QCoro::Task<std::optional<SupplierProduct>>
PurchaseOrderOpenCubit::getSupplierProductForCurrentSupplier(QString productUid) {
    if (!state().purchaseOrder.data) co_return std::nullopt;
    const QString supplierUid = state().purchaseOrder.data->supplierUid;
    const SupplierProductListResponse entries = co_await suppliers_.listSupplierProductsForProduct(productUid, tenant());
    for (const SupplierProduct &entry : entries.items)
        if (entry.supplierUid == supplierUid) co_return entry;
    co_return std::nullopt;
}

QCoro::Task<> PurchaseOrderOpenCubit::promptUpdateSupplierProductPurchasePrice(qint64 unitPrice, QString productUid,
                                                                               std::optional<QString> supplierSku) {
    QPointer self(this);
    if (!user_.tenantUser || user_.tenantUser->role != TenantRoleENUM::admin) co_return;
    std::optional<SupplierProduct> entry;
    std::exception_ptr failure;
    try {
        entry = co_await getSupplierProductForCurrentSupplier(productUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        State failed = state().next();
        failed.promptUpdateSupplierProductPurchasePriceState =
            AsyncState<SupplierProductPurchasePriceUpdatePrompt>::failed(exceptionMessage(failure));
        emit(std::move(failed));
        co_return;
    }
    if (!entry || entry->purchasePrice == unitPrice) co_return;
    // The statuses settle first, so that the pulse hands back a state where all are idle.
    emit(state().next());
    State asking = state().next();
    asking.promptUpdateSupplierProductPurchasePriceState = AsyncState<SupplierProductPurchasePriceUpdatePrompt>::complete(
        SupplierProductPurchasePriceUpdatePrompt{entry->supplierProductUid, supplierSku, entry->purchasePrice, unitPrice});
    pulseEmit(std::move(asking));
}

QCoro::Task<> PurchaseOrderOpenCubit::onUpdateSupplierProductPurchasePrice(qint64 unitPrice, QString supplierProductUid,
                                                                           QString supplierSku) {
    QPointer self(this);
    if (!state().purchaseOrder.data) co_return;
    const QString supplierUid = state().purchaseOrder.data->supplierUid;
    State working = state().next();
    working.updateSupplierProductPurchasePriceState = AsyncState<>::inProgress();
    emit(std::move(working));
    SupplierProductUpdate update;
    update.purchasePrice = unitPrice;
    update.supplierSku = supplierSku;
    AsyncState<> outcome = AsyncState<>::complete();
    try {
        co_await suppliers_.updateSupplierProduct(supplierProductUid, update, supplierUid, tenant());
    } catch (...) {
        outcome = AsyncState<>::failed(exceptionMessage(std::current_exception()));
    }
    if (!self) co_return;
    State done = state().next();
    done.updateSupplierProductPurchasePriceState = std::move(outcome);
    emit(std::move(done));
}

// View switches.

void PurchaseOrderOpenCubit::onItemSortingSettingChanged(PurchaseOrderItemSortingSetting setting) {
    State next = state().next();
    next.itemSortingSetting = setting;
    emit(std::move(next));
}

void PurchaseOrderOpenCubit::onSetShowDetailedAmounts(bool value) {
    State next = state().next();
    next.showDetailedAmounts = value;
    emit(std::move(next));
}

void PurchaseOrderOpenCubit::onToggleShowDetailedAmounts() { onSetShowDetailedAmounts(!state().showDetailedAmounts); }

} // namespace palvik
