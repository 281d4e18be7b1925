// The RMA order dialog's state holder. Answers are applied in the order their requests were sent;
// a write whose answer was lost is followed by a read of the order, so that what the backend
// holds is shown before anyone tries again. Once the backend has answered a completion or a line
// delete, that write is done: the read after it only refreshes what is shown.
#include "features/rma_orders/rma_order_open/cubit/rma_order_open_cubit.h"

#include "api/device_context.h"
#include "core/app_exception.h"
#include "core/files/download_file.h"
#include "core/write_outcome.h"
#include "data/repository/reasons_repository.h"
#include "data/repository/rma_order_repository.h"
#include "data/repository/store_repository.h"
#include "data/repository/supplier_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <QSet>
#include <algorithm>

namespace palvik {

namespace {

using State = RMAOrderOpenState;
using Status = RMAOrderStatusResponseENUM;

std::exception_ptr noSuchLine() {
    return std::make_exception_ptr(
        AppException(QStringLiteral("StateError"), QStringLiteral("The line is not in the order")));
}

const RMAOrderItem *findLine(const RMAOrder &order, const QString &uid) {
    for (const RMAOrderItem &line : order.items)
        if (line.rmaOrderItemUid == uid) return &line;
    return nullptr;
}

bool lineShows(const RMAOrder &order, const QString &uid, const RMAOrderItemFormData &form) {
    const RMAOrderItem *line = findLine(order, uid);
    return line && line->requestedQuantity == form.requestedQuantity &&
           line->requestedUnitPrice == form.requestedUnitPrice && line->note == form.note &&
           line->warehouseUid == form.warehouseUid;
}

template <typename T>
AsyncState<T> failedWith(const std::exception_ptr &failure) {
    return AsyncState<T>::failed(exceptionMessage(failure));
}

} // namespace

RMAOrderOpenCubit::RMAOrderOpenCubit(ReasonsRepository &reasonsRepository, QString rmaOrderUid,
                                     RMAOrderRepository &rmaOrderRepository, StoreRepository &storeRepository,
                                     SupplierRepository &supplierRepository, QObject *parent)
    : Cubit<RMAOrderOpenState>(RMAOrderOpenState{}, parent), reasons_(reasonsRepository),
      rmaOrders_(rmaOrderRepository), stores_(storeRepository), suppliers_(supplierRepository),
      rmaOrderUid_(std::move(rmaOrderUid)) {
    init_ = onInit();
}

QString RMAOrderOpenCubit::tenant() const { return requireDeviceContext().tenantUid(); }

QCoro::Task<RMAOrder> RMAOrderOpenCubit::fetchRMAOrder() { return rmaOrders_.getRMAOrder(rmaOrderUid_, tenant()); }

QCoro::Task<RMAOrder> RMAOrderOpenCubit::updateRMAOrder(RMAOrderUpdate update) {
    return rmaOrders_.updateRMAOrder(std::move(update), rmaOrderUid_, tenant());
}

QCoro::Task<> RMAOrderOpenCubit::onInit() {
    QPointer self(this);
    const qint64 ticket = ++ticket_;
    AsyncData<RMAOrderOpenData> loaded;
    try {
        RMAOrderOpenData data;
        data.rmaOrder = co_await fetchRMAOrder();
        if (!self) co_return;
        data.store = co_await stores_.getStoreDetails(data.rmaOrder.storeUid, tenant());
        if (!self) co_return;
        data.supplier = co_await suppliers_.getSupplier(data.rmaOrder.supplierUid, tenant());
        if (!self) co_return;
        const ReasonListResponse reasons = co_await reasons_.listReasons(ReasonTypeENUM::rma, tenant());
        data.reasons = reasons.items;
        loaded = AsyncData<RMAOrderOpenData>::complete(std::move(data));
    } catch (...) {
        loaded = AsyncData<RMAOrderOpenData>::failed(exceptionMessage(std::current_exception()));
    }
    if (!self) co_return;
    State next = state().next();
    if (loaded.isComplete()) {
        // A write answered meanwhile shows a later order than this read.
        if (ticket < appliedTicket_ && next.data.data)
            loaded = AsyncData<RMAOrderOpenData>::complete(loaded.value().copyWith(next.data.data->rmaOrder));
        else
            appliedTicket_ = ticket;
    }
    next.data = std::move(loaded);
    emit(std::move(next));
}

QCoro::Task<std::optional<RMAOrderOpenCubit::Answer>> RMAOrderOpenCubit::readAgain() {
    const qint64 ticket = ++ticket_;
    std::optional<Answer> read;
    try {
        RMAOrder order = co_await fetchRMAOrder();
        read = Answer{std::move(order), ticket};
    } catch (...) {
    }
    co_return read;
}

QCoro::Task<RMAOrderOpenCubit::Written> RMAOrderOpenCubit::write(std::function<QCoro::Task<RMAOrder>()> send,
                                                                 std::function<bool(const RMAOrder &)> made) {
    QPointer self(this);
    const qint64 ticket = ++ticket_;
    Written out;
    try {
        RMAOrder order = co_await send();
        out.answer = Answer{std::move(order), ticket};
        co_return out;
    } catch (...) {
        out.failure = std::current_exception();
    }
    if (!self || !isWriteOutcomeUnknown(out.failure)) co_return out;
    std::optional<Answer> read = co_await readAgain();
    if (read && made && made(read->order)) {
        out.answer = std::move(read);
        out.failure = nullptr;
    } else {
        out.seen = std::move(read);
    }
    co_return out;
}

bool RMAOrderOpenCubit::take(State &next, const Answer &answer) {
    if (!next.data.data || answer.ticket < appliedTicket_) return false;
    appliedTicket_ = answer.ticket;
    next.data = AsyncData<RMAOrderOpenData>::complete(next.data.data->copyWith(answer.order));
    return true;
}

std::exception_ptr RMAOrderOpenCubit::apply(State &next, const Written &written) {
    if (written.answer) take(next, *written.answer);
    else if (written.seen) take(next, *written.seen);
    return written.failure;
}

// General data and status.

QCoro::Task<> RMAOrderOpenCubit::updateOrder(RMAOrderUpdate update, AsyncState<> State::*field,
                                             std::function<bool(const RMAOrder &)> made) {
    QPointer self(this);
    if (!state().data.data) co_return;
    State working = state().next();
    working.*field = AsyncState<>::inProgress();
    emit(std::move(working));
    std::function<QCoro::Task<RMAOrder>()> send = [this, update] { return updateRMAOrder(update); };
    const Written written = co_await write(std::move(send), std::move(made));
    if (!self) co_return;
    State done = state().next();
    const std::exception_ptr failure = apply(done, written);
    done.*field = failure ? failedWith<NoResult>(failure) : AsyncState<>::complete();
    emit(std::move(done));
}

QCoro::Task<> RMAOrderOpenCubit::onNoteChanged(QString note) {
    RMAOrderUpdate update;
    update.note = note;
    std::function<bool(const RMAOrder &)> made = [note](const RMAOrder &o) { return o.note == note; };
    co_await updateOrder(std::move(update), &State::updateNoteState, std::move(made));
}

QCoro::Task<> RMAOrderOpenCubit::onUpdateReason(Reason reason, QString reference) {
    RMAOrderUpdate update;
    update.reason = reason.description;
    update.reference = reference;
    std::function<bool(const RMAOrder &)> made = [reason, reference](const RMAOrder &o) {
        return o.reason == reason.description && o.reference == reference;
    };
    co_await updateOrder(std::move(update), &State::updateReasonState, std::move(made));
}

QCoro::Task<> RMAOrderOpenCubit::onOurReferenceChanged(QString text) {
    RMAOrderUpdate update;
    update.ourReference = text;
    std::function<bool(const RMAOrder &)> made = [text](const RMAOrder &o) { return o.ourReference == text; };
    co_await updateOrder(std::move(update), &State::updateOurReferenceState, std::move(made));
}

QCoro::Task<> RMAOrderOpenCubit::onSupplierReferenceChanged(QString text) {
    RMAOrderUpdate update;
    update.supplierReference = text;
    std::function<bool(const RMAOrder &)> made = [text](const RMAOrder &o) { return o.supplierReference == text; };
    co_await updateOrder(std::move(update), &State::updateSupplierReferenceState, std::move(made));
}

QCoro::Task<> RMAOrderOpenCubit::onUpdateRMAOrderStatus(RMAOrderStatusRequestENUM status) {
    QPointer self(this);
    if (!state().data.data) co_return;
    State working = state().next();
    working.updateRMAOrderStatusState = AsyncState<RMAOrderStatusRequestENUM>::inProgress();
    emit(std::move(working));
    RMAOrderUpdate update;
    update.status = status;
    std::function<QCoro::Task<RMAOrder>()> send = [this, update] { return updateRMAOrder(update); };
    const QString wanted = enumName(status);
    std::function<bool(const RMAOrder &)> made = [wanted](const RMAOrder &o) { return enumName(o.status) == wanted; };
    const Written written = co_await write(std::move(send), std::move(made));
    if (!self) co_return;
    State done = state().next();
    const std::exception_ptr failure = apply(done, written);
    done.updateRMAOrderStatusState = failure ? failedWith<RMAOrderStatusRequestENUM>(failure)
                                             : AsyncState<RMAOrderStatusRequestENUM>::complete(status);
    emit(std::move(done));
}

QCoro::Task<> RMAOrderOpenCubit::onFinalizeRMAOrder() {
    QPointer self(this);
    if (!state().data.data) co_return;
    State working = state().next();
    working.finalizeRMAOrderState = AsyncState<>::inProgress();
    emit(std::move(working));
    std::optional<QByteArray> report;
    std::exception_ptr failure;
    try {
        report = co_await rmaOrders_.finalizeRMAOrder(rmaOrderUid_, tenant());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure && !isWriteOutcomeUnknown(failure)) {
        State done = state().next();
        done.finalizeRMAOrderState = failedWith<NoResult>(failure);
        emit(std::move(done));
        co_return;
    }
    // Once answered the completion is done; the read only brings what is shown up to date.
    const std::optional<Answer> read = co_await readAgain();
    if (!self) co_return;
    State done = state().next();
    if (read) take(done, *read);
    if (failure) {
        // The answer was lost: a complete order shows the completion was made (its report with it).
        const bool made = read && read->order.status == Status::complete;
        done.finalizeRMAOrderState = made ? AsyncState<>::complete() : failedWith<NoResult>(failure);
        emit(std::move(done));
        co_return;
    }
    const QString number = read ? read->order.rmaNumber : done.rmaOrder().rmaNumber;
    done.finalizeRMAOrderState = AsyncState<>::complete();
    emit(std::move(done));
    const QString fileName = QStringLiteral("RMA") + number + QStringLiteral("-lagerrapport.pdf");
    const QString mimeType = QStringLiteral("application/pdf");
    std::exception_ptr saveFailure;
    try {
        co_await downloadBytes(nullptr, *report, mimeType, fileName);
    } catch (...) {
        saveFailure = std::current_exception();
    }
    if (!self || !saveFailure) co_return;
    State failed = state().next();
    failed.finalizeRMAOrderState = failedWith<NoResult>(saveFailure);
    emit(std::move(failed));
}

QCoro::Task<> RMAOrderOpenCubit::onDeleteRMAOrder() {
    QPointer self(this);
    State working = state().next();
    working.deleteRMAOrderState = AsyncState<>::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        co_await rmaOrders_.deleteRMAOrder(rmaOrderUid_, tenant());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure && (isWriteOutcomeUnknown(failure) || isNotFoundAnswer(failure))) {
        // The order may be gone already: only a read that finds none tells.
        std::exception_ptr readFailure;
        try {
            co_await fetchRMAOrder();
        } catch (...) {
            readFailure = std::current_exception();
        }
        if (!self) co_return;
        if (isNotFoundAnswer(readFailure)) failure = nullptr;
    }
    State done = state().next();
    done.deleteRMAOrderState = failure ? failedWith<NoResult>(failure) : AsyncState<>::complete();
    emit(std::move(done));
}

QCoro::Task<> RMAOrderOpenCubit::onDownloadRMAOrder() {
    QPointer self(this);
    State working = state().next();
    working.downloadRMAOrderState = AsyncState<QString>::inProgress();
    emit(std::move(working));
    AsyncState<QString> outcome;
    try {
        const Base64EncodedFile file = co_await rmaOrders_.downloadRMAOrderPDF(rmaOrderUid_, tenant());
        const std::optional<QString> name = file.fileName;
        const std::optional<QString> path = co_await downloadFile(nullptr, file, name);
        // A cancelled save is no error and no success.
        if (path) outcome = AsyncState<QString>::complete(file.fileName);
    } catch (...) {
        outcome = failedWith<QString>(std::current_exception());
    }
    if (!self) co_return;
    State done = state().next();
    done.downloadRMAOrderState = std::move(outcome);
    emit(std::move(done));
}

QCoro::Task<> RMAOrderOpenCubit::onPrintRMAOrder() {
    QPointer self(this);
    State working = state().next();
    working.printRMAOrderState = AsyncState<Base64EncodedFile>::inProgress();
    emit(std::move(working));
    AsyncState<Base64EncodedFile> outcome;
    try {
        Base64EncodedFile file = co_await rmaOrders_.downloadRMAOrderPDF(rmaOrderUid_, tenant());
        outcome = AsyncState<Base64EncodedFile>::complete(std::move(file));
    } catch (...) {
        outcome = failedWith<Base64EncodedFile>(std::current_exception());
    }
    if (!self) co_return;
    State done = state().next();
    done.printRMAOrderState = std::move(outcome);
    emit(std::move(done));
}

// Lines.

QCoro::Task<> RMAOrderOpenCubit::onAddRMAOrderItem(RMAOrderItemFormData formData, QString productUid) {
    QPointer self(this);
    if (!state().data.data) co_return;
    QSet<QString> before;
    for (const RMAOrderItem &line : state().rmaOrder().items) before.insert(line.rmaOrderItemUid);
    State working = state().next();
    working.addRMAOrderItemState = AsyncState<QString>::inProgress();
    emit(std::move(working));
    const RMAOrderItemCreate request = formData.toRMAOrderItemCreate(productUid);
    std::function<QCoro::Task<RMAOrder>()> send = [this, request] {
        return rmaOrders_.createRMAOrderItem(request, rmaOrderUid_, tenant());
    };
    // After a lost answer, a line of the product that was not there before is the one added.
    std::function<bool(const RMAOrder &)> made = [before, productUid](const RMAOrder &o) {
        return std::any_of(o.items.begin(), o.items.end(), [&](const RMAOrderItem &l) {
            return l.productUid == productUid && !before.contains(l.rmaOrderItemUid);
        });
    };
    const Written written = co_await write(std::move(send), std::move(made));
    if (!self) co_return;
    State done = state().next();
    const std::exception_ptr failure = apply(done, written);
    done.addRMAOrderItemState =
        failure ? failedWith<QString>(failure)
                : AsyncState<QString>::complete(AppLocalizations::current().rmaOrderProductAddedSuccessBannerText());
    emit(std::move(done));
}

QCoro::Task<> RMAOrderOpenCubit::onUpdateRMAOrderItem(RMAOrderItemFormData formData, QString rmaOrderItemUid) {
    QPointer self(this);
    if (!state().data.data) co_return;
    State working = state().next();
    working.updateRMAOrderItemState = AsyncState<QString>::inProgress();
    emit(std::move(working));
    const RMAOrderItemUpdate request = formData.toRMAOrderItemUpdate();
    std::function<QCoro::Task<RMAOrder>()> send = [this, request, rmaOrderItemUid] {
        return rmaOrders_.updateRMAOrderItem(request, rmaOrderItemUid, rmaOrderUid_, tenant());
    };
    std::function<bool(const RMAOrder &)> made = [formData, rmaOrderItemUid](const RMAOrder &o) {
        return lineShows(o, rmaOrderItemUid, formData);
    };
    const Written written = co_await write(std::move(send), std::move(made));
    if (!self) co_return;
    State done = state().next();
    const std::exception_ptr failure = apply(done, written);
    done.updateRMAOrderItemState =
        failure ? failedWith<QString>(failure)
                : AsyncState<QString>::complete(AppLocalizations::current().rmaOrderProductUpdatedSuccessBannerText());
    emit(std::move(done));
}

QCoro::Task<> RMAOrderOpenCubit::updateLine(QString rmaOrderItemUid,
                                            std::function<RMAOrderItemFormData(RMAOrderItemFormData)> change) {
    if (!state().data.data) co_return;
    const QList<RMAOrderItem> lines = state().rmaOrderItems();
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [&](const RMAOrderItem &l) { return l.rmaOrderItemUid == rmaOrderItemUid; });
    if (line == lines.end()) {
        State failed = state().next();
        failed.updateRMAOrderItemState = failedWith<QString>(noSuchLine());
        emit(std::move(failed));
        co_return;
    }
    const RMAOrderItemFormData form = change(RMAOrderItemFormData::fromRMAOrderItem(*line));
    co_await onUpdateRMAOrderItem(form, rmaOrderItemUid);
}

QCoro::Task<> RMAOrderOpenCubit::onUpdateRMAOrderItemRequestedQuantity(qint64 quantity, QString rmaOrderItemUid) {
    std::function<RMAOrderItemFormData(RMAOrderItemFormData)> change = [quantity](RMAOrderItemFormData f) {
        return f.copyWith(quantity);
    };
    co_await updateLine(std::move(rmaOrderItemUid), std::move(change));
}

QCoro::Task<> RMAOrderOpenCubit::onUpdateRMAOrderItemUnitPrice(QString rmaOrderItemUid, qint64 unitPrice) {
    std::function<RMAOrderItemFormData(RMAOrderItemFormData)> change = [unitPrice](RMAOrderItemFormData f) {
        return f.copyWith(std::nullopt, unitPrice);
    };
    co_await updateLine(std::move(rmaOrderItemUid), std::move(change));
}

QCoro::Task<> RMAOrderOpenCubit::onUpdateRMAOrderItemWarehouse(QString rmaOrderItemUid, QString warehouseUid) {
    std::function<RMAOrderItemFormData(RMAOrderItemFormData)> change = [warehouseUid](RMAOrderItemFormData f) {
        return f.copyWith(std::nullopt, std::nullopt, std::nullopt, warehouseUid);
    };
    co_await updateLine(std::move(rmaOrderItemUid), std::move(change));
}

QCoro::Task<> RMAOrderOpenCubit::onUpdateRMAOrderItemNote(QString note, QString rmaOrderItemUid) {
    std::function<RMAOrderItemFormData(RMAOrderItemFormData)> change = [note](RMAOrderItemFormData f) {
        return f.copyWith(std::nullopt, std::nullopt, note);
    };
    co_await updateLine(std::move(rmaOrderItemUid), std::move(change));
}

QCoro::Task<> RMAOrderOpenCubit::onDeleteRMAOrderItem(QString rmaOrderItemUid) {
    QPointer self(this);
    if (!state().data.data) co_return;
    State working = state().next();
    working.deleteRMAOrderItemState = AsyncState<>::inProgress();
    emit(std::move(working));
    const qint64 ticket = ++ticket_;
    std::exception_ptr failure;
    try {
        co_await rmaOrders_.deleteRMAOrderItem(rmaOrderItemUid, rmaOrderUid_, tenant());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    const bool mayBeGone = !failure || isWriteOutcomeUnknown(failure) || isNotFoundAnswer(failure);
    std::optional<Answer> read;
    if (mayBeGone) {
        read = co_await readAgain();
        if (!self) co_return;
    }
    // An answered delete is done; after a lost answer (or a 404) only the order read again tells.
    bool deleted = !failure;
    if (failure && read && !findLine(read->order, rmaOrderItemUid)) deleted = true;
    State done = state().next();
    if (read) {
        take(done, *read);
    } else if (deleted && done.data.data && ticket >= appliedTicket_) {
        RMAOrder order = done.data.data->rmaOrder;
        order.items.removeIf([&](const RMAOrderItem &l) { return l.rmaOrderItemUid == rmaOrderItemUid; });
        done.data = AsyncData<RMAOrderOpenData>::complete(done.data.data->copyWith(std::move(order)));
    }
    done.deleteRMAOrderItemState = deleted ? AsyncState<>::complete() : failedWith<NoResult>(failure);
    emit(std::move(done));
}

} // namespace palvik
