// The price list dialog's state holder.
#include "features/pricelists/pricelist_open_cubit.h"

#include "api/device_context.h"
#include "core/write_outcome.h"
#include "data/repository/price_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <QSet>

namespace palvik {

namespace {

using Status = AsyncState<>;

// "2 price(s) were not saved: <the first reason>".
QString refusedText(const QList<PriceBatchError> &errors, bool deleting) {
    const AppLocalizations &t = AppLocalizations::current();
    const QString first = errors.isEmpty() ? QString() : errors.first().message;
    return deleting ? t.pricelistPricesNotDeletedErrorBannerText(errors.size(), first)
                    : t.pricelistPricesNotSavedErrorBannerText(errors.size(), first);
}

QSet<QString> uidsOf(const QList<PriceBatchError> &errors) {
    QSet<QString> out;
    for (const PriceBatchError &e : errors) out.insert(e.priceUid);
    return out;
}

} // namespace

PricelistOpenCubit::PricelistOpenCubit(PriceRepository &repository, QString pricelistUid, QObject *parent)
    : Cubit(PricelistOpenState{}, parent), repository_(repository), pricelistUid_(std::move(pricelistUid)) {
    onInit();
}

QCoro::Task<PricelistOpenData> PricelistOpenCubit::read(QString tenantUid) {
    // The holder may be gone when the first answer comes (its dialog closed): nothing of it is
    // touched after the first co_await.
    PriceRepository &repository = repository_;
    const QString pricelistUid = pricelistUid_;
    Pricelist pricelist = co_await repository.getPricelist(pricelistUid, tenantUid);
    PricelistPriceListResponse prices = co_await repository.listPrices(pricelistUid, tenantUid);
    co_return PricelistOpenData(std::move(pricelist), std::move(prices.items));
}

QCoro::Task<> PricelistOpenCubit::onInit() {
    QPointer self(this);
    PricelistOpenState loading = state().next();
    loading.data = AsyncData<PricelistOpenData>::inProgress();
    emit(std::move(loading));
    std::optional<PricelistOpenData> fresh;
    std::exception_ptr failure;
    try {
        // g++ 12 destroys a temporary made inside a co_await expression twice: values go in as locals.
        const QString tenantUid = requireDeviceContext().tenantUid();
        fresh = co_await read(tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    PricelistOpenState done = state().next();
    done.data = fresh ? AsyncData<PricelistOpenData>::complete(std::move(*fresh))
                      : AsyncData<PricelistOpenData>::failed(exceptionMessage(failure));
    emit(std::move(done));
}

PricelistPriceFormData PricelistOpenCubit::editOf(const PricelistPrice &row) const {
    const PricelistPriceFormData *edit = state().pricesFormData.find(row.priceUid);
    return edit ? *edit : PricelistPriceFormData::fromPrice(row);
}

void PricelistOpenCubit::setEdit(PricelistPriceFormData edit) {
    PricelistOpenState s = state().next();
    s.pricesFormData.set(std::move(edit));
    emit(std::move(s));
}

void PricelistOpenCubit::onPriceNewPriceChanged(qint64 newPrice, const PricelistPrice &row) {
    PricelistPriceFormData edit = editOf(row);
    edit.newPrice = newPrice;
    setEdit(std::move(edit));
}

void PricelistOpenCubit::onPriceFromDateChanged(const DateTime &fromDate, const PricelistPrice &row) {
    const bool existing = state().pricesFormData.find(row.priceUid) != nullptr;
    PricelistPriceFormData edit = editOf(row);
    edit.fromDate = fromDate;
    if (!existing) edit.fromTime = timeOfDayOf(fromDate);
    setEdit(std::move(edit));
}

void PricelistOpenCubit::onPriceFromTimeChanged(TimeOfDay fromTime, const PricelistPrice &row) {
    PricelistPriceFormData edit = editOf(row);
    edit.fromTime = fromTime;
    setEdit(std::move(edit));
}

void PricelistOpenCubit::onMultiplePriceNewPriceChanged(qint64 newPrice, const QList<PricelistPrice> &rows) {
    for (const PricelistPrice &row : rows) onPriceNewPriceChanged(newPrice, row);
}

void PricelistOpenCubit::onMultiplePriceFromDateChanged(const DateTime &fromDate, TimeOfDay fromTime,
                                                        const QList<PricelistPrice> &rows) {
    for (const PricelistPrice &row : rows) {
        onPriceFromDateChanged(fromDate, row);
        onPriceFromTimeChanged(fromTime, row);
    }
}

QCoro::Task<std::optional<QList<QString>>> PricelistOpenCubit::confirmUnconfirmed(QString tenantUid) {
    QPointer self(this);
    if (!unconfirmed_) co_return QList<QString>{};
    std::optional<PricelistOpenData> fresh;
    try {
        fresh = co_await read(tenantUid);
    } catch (...) {
    }
    if (!self || isClosed() || !fresh || !unconfirmed_) co_return std::nullopt;
    const SentBatch sent = *std::exchange(unconfirmed_, std::nullopt);
    PricelistOpenState s = state();
    QList<QString> notMade;
    for (const PriceUpdateBatch &update : sent.updates) {
        const PricelistPrice *now = fresh->price(update.priceUid);
        if (now && now->price == update.price && now->fromDate.isAtSameMomentAs(update.fromDate)) {
            s.pricesFormData.remove(update.priceUid);
        } else {
            notMade << update.priceUid;
        }
    }
    for (const QString &uid : sent.deletes) {
        if (!fresh->price(uid)) s.pricesFormData.remove(uid);
        else notMade << uid;
    }
    s.data = AsyncData<PricelistOpenData>::complete(std::move(*fresh));
    emit(std::move(s));
    co_return notMade;
}

QCoro::Task<PricelistOpenCubit::BatchOutcome> PricelistOpenCubit::sendBatch(SentBatch batch, QString tenantUid) {
    QPointer self(this);
    BatchOutcome out;
    const bool deleting = !batch.deletes.isEmpty();
    // A batch of an earlier try may have been made: only what the backend holds tells.
    if (unconfirmed_) {
        const std::optional<QList<QString>> left = co_await confirmUnconfirmed(tenantUid);
        if (!self || isClosed()) co_return out;
        if (!left) {
            out.failure = std::make_exception_ptr(
                AppException(QStringLiteral("UnconfirmedBatch"), AppLocalizations::current().somethingWentWrong()));
            co_return out;
        }
        // Send only what is still to do.
        batch.updates.removeIf([&](const PriceUpdateBatch &u) {
            const PricelistPriceFormData *edit = state().pricesFormData.find(u.priceUid);
            return !edit || !edit->hasChanges();
        });
        if (state().data.isComplete())
            batch.deletes.removeIf([&](const QString &uid) { return !state().data.value().price(uid); });
        if (deleting && batch.deletes.isEmpty()) co_return out;
    }
    PriceBatchCreate request;
    if (deleting) {
        QList<PriceDeleteBatch> deletes;
        for (const QString &uid : batch.deletes) deletes << PriceDeleteBatch{uid};
        request.delete_ = deletes;
    } else {
        request.update = batch.updates;
    }
    std::optional<PriceBatchResult> result;
    try {
        result = co_await repository_.batchCreatePrices(request, pricelistUid_, tenantUid);
    } catch (...) {
        out.failure = std::current_exception();
    }
    if (!self || isClosed()) co_return out;
    if (!result) {
        if (isWriteOutcomeUnknown(out.failure)) {
            unconfirmed_ = batch;
            const std::optional<QList<QString>> left = co_await confirmUnconfirmed(tenantUid);
            if (!self || isClosed()) co_return out;
            // Read back and every change made: as if the answer had come.
            if (left && left->isEmpty()) out.failure = nullptr;
            else if (left) out.notMade = *left;
        }
        co_return out;
    }
    const QList<PriceBatchError> &refused = deleting ? result->deleteErrors : result->updateErrors;
    const QSet<QString> refusedUids = uidsOf(refused);
    for (const PriceUpdateBatch &u : batch.updates)
        if (refusedUids.contains(u.priceUid)) out.notMade << u.priceUid;
    for (const QString &uid : batch.deletes)
        if (refusedUids.contains(uid)) out.notMade << uid;
    if (!refused.isEmpty()) out.firstReason = refusedText(refused, deleting);
    // A save that went through closes the dialog: nothing to read again.
    if (!deleting && refused.isEmpty()) co_return out;
    try {
        out.fresh = co_await read(tenantUid);
    } catch (...) {
        if (self && deleting) out.failure = std::current_exception();
    }
    co_return out;
}

QCoro::Task<> PricelistOpenCubit::onSavePricesSubmitted() {
    if (state().savePricesState.isInProgress()) co_return;
    QPointer self(this);
    PricelistOpenState working = state().next();
    working.savePricesState = Status::inProgress();
    emit(std::move(working));
    SentBatch batch;
    for (const PricelistPriceFormData &edit : state().pricesFormData.entries())
        if (edit.hasChanges())
            batch.updates << PriceUpdateBatch{edit.originalPrice.priceUid, edit.fromDateWithTime().toUtc(), edit.newPrice};
    BatchOutcome out;
    try {
        out = co_await sendBatch(batch, requireDeviceContext().tenantUid());
    } catch (...) {
        out.failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    PricelistOpenState done = state().next();
    if (out.failure) {
        done.savePricesState = Status::failed(exceptionMessage(out.failure));
    } else if (!out.firstReason.isEmpty()) {
        // The saved ones' edits go; the refused keep theirs for another try.
        for (const PriceUpdateBatch &u : batch.updates)
            if (!out.notMade.contains(u.priceUid)) done.pricesFormData.remove(u.priceUid);
        if (out.fresh) done.data = AsyncData<PricelistOpenData>::complete(std::move(*out.fresh));
        done.savePricesState = Status::failed(out.firstReason);
    } else if (!out.notMade.isEmpty()) {
        done.savePricesState = Status::failed(AppLocalizations::current().somethingWentWrong());
    } else {
        if (out.fresh) done.data = AsyncData<PricelistOpenData>::complete(std::move(*out.fresh));
        done.savePricesState = Status::complete();
    }
    emit(std::move(done));
}

QCoro::Task<> PricelistOpenCubit::onPricesDeleted(QList<QString> priceUids) {
    if (priceUids.isEmpty() || state().priceDeleteState.isInProgress()) co_return;
    QPointer self(this);
    PricelistOpenState working = state().next();
    working.priceDeleteState = Status::inProgress();
    emit(std::move(working));
    SentBatch batch;
    batch.deletes = priceUids;
    BatchOutcome out;
    try {
        out = co_await sendBatch(batch, requireDeviceContext().tenantUid());
    } catch (...) {
        out.failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    PricelistOpenState done = state().next();
    if (out.failure) {
        done.priceDeleteState = Status::failed(exceptionMessage(out.failure));
    } else {
        for (const QString &uid : priceUids)
            if (!out.notMade.contains(uid)) done.pricesFormData.remove(uid);
        if (out.fresh) done.data = AsyncData<PricelistOpenData>::complete(std::move(*out.fresh));
        if (!out.firstReason.isEmpty()) done.priceDeleteState = Status::failed(out.firstReason);
        else if (!out.notMade.isEmpty())
            done.priceDeleteState = Status::failed(AppLocalizations::current().somethingWentWrong());
        else done.priceDeleteState = Status::complete();
    }
    emit(std::move(done));
}

QCoro::Task<> PricelistOpenCubit::onProductAdded(PricelistPriceCreate create) {
    if (state().productAddState.isInProgress()) co_return;
    QPointer self(this);
    PricelistOpenState working = state().next();
    working.productAddState = AsyncState<PricelistPrice>::inProgress();
    emit(std::move(working));
    QSet<QString> before;
    if (state().data.isComplete())
        for (const PricelistPrice &p : state().data.value().prices()) before.insert(p.priceUid);
    std::optional<PricelistPrice> created;
    std::optional<PricelistOpenData> fresh;
    std::exception_ptr failure;
    QString tenantUid;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        created = co_await repository_.createPricelistPrice(create, pricelistUid_, tenantUid);
        if (!self || isClosed()) co_return;
        fresh = co_await read(tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (!created && isWriteOutcomeUnknown(failure) && !tenantUid.isEmpty()) {
        // The answer was lost: a new price of the product with what was sent is the one made.
        try {
            fresh = co_await read(tenantUid);
        } catch (...) {
        }
        if (!self || isClosed()) co_return;
        if (fresh)
            for (const PricelistPrice &p : fresh->prices())
                if (!before.contains(p.priceUid) && p.productUid == create.productUid && p.price == create.price &&
                    p.fromDate.isAtSameMomentAs(create.fromDate)) {
                    created = p;
                    failure = nullptr;
                    break;
                }
    }
    PricelistOpenState done = state().next();
    if (created && fresh && !failure) {
        done.data = AsyncData<PricelistOpenData>::complete(std::move(*fresh));
        done.productAddState = AsyncState<PricelistPrice>::complete(*created);
        done.lastPriceAddedInSession = created;
    } else {
        if (fresh) done.data = AsyncData<PricelistOpenData>::complete(std::move(*fresh));
        done.productAddState = AsyncState<PricelistPrice>::failed(exceptionMessage(failure));
    }
    emit(std::move(done));
}

QCoro::Task<> PricelistOpenCubit::onPricelistNameSaved(QString name) {
    if (state().pricelistNameSaveState.isInProgress()) co_return;
    QPointer self(this);
    PricelistOpenState working = state().next();
    working.pricelistNameSaveState = Status::inProgress();
    emit(std::move(working));
    std::optional<PricelistOpenData> fresh;
    std::exception_ptr failure;
    QString tenantUid;
    bool renamed = false;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        // A local, not a temporary: g++ 12 would destroy that twice and free the typed name's text.
        PricelistUpdate update{std::nullopt, name};
        co_await repository_.updatePricelist(pricelistUid_, update, tenantUid);
        renamed = true;
        if (!self || isClosed()) co_return;
        fresh = co_await read(tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (!renamed && isWriteOutcomeUnknown(failure) && !tenantUid.isEmpty()) {
        try {
            fresh = co_await read(tenantUid);
        } catch (...) {
        }
        if (!self || isClosed()) co_return;
        if (fresh && fresh->pricelist().name == name) failure = nullptr;
    }
    PricelistOpenState done = state().next();
    if (fresh) done.data = AsyncData<PricelistOpenData>::complete(std::move(*fresh));
    done.pricelistNameSaveState = failure ? Status::failed(exceptionMessage(failure)) : Status::complete();
    emit(std::move(done));
}

QCoro::Task<> PricelistOpenCubit::onDeletePricelist() {
    if (state().deletePricelistState.isInProgress()) co_return;
    QPointer self(this);
    PricelistOpenState working = state().next();
    working.deletePricelistState = Status::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    QString tenantUid;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        co_await repository_.deletePricelist(pricelistUid_, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (failure && isWriteOutcomeUnknown(failure) && !tenantUid.isEmpty()) {
        // The answer was lost: a list that is no longer there was deleted.
        try {
            co_await repository_.getPricelist(pricelistUid_, tenantUid);
        } catch (...) {
            if (isNotFoundAnswer(std::current_exception())) failure = nullptr;
        }
        if (!self || isClosed()) co_return;
    }
    PricelistOpenState done = state().next();
    done.deletePricelistState = failure ? Status::failed(exceptionMessage(failure)) : Status::complete();
    emit(std::move(done));
}

} // namespace palvik
