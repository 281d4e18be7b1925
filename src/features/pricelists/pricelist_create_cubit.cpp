// Creating a price list.
#include "features/pricelists/pricelist_create_cubit.h"

#include "api/device_context.h"
#include "core/write_outcome.h"
#include "data/repository/price_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <QSet>

namespace palvik {

namespace {

bool anyTrimmedEqual(const AsyncState<QList<Pricelist>> &lists, const QString &text, QString Pricelist::*field) {
    if (!lists.isComplete() || text.isEmpty() || !lists.data) return false;
    const QString wanted = text.trimmed();
    for (const Pricelist &p : *lists.data)
        if ((p.*field).trimmed() == wanted) return true;
    return false;
}

} // namespace

bool PricelistCreateState::hasExistingPricelistWithSameName() const {
    return anyTrimmedEqual(initState, formData.name, &Pricelist::name);
}

bool PricelistCreateState::hasExistingPricelistWithSameExternalId() const {
    return anyTrimmedEqual(initState, formData.externalId, &Pricelist::externalId);
}

PricelistCreateCubit::PricelistCreateCubit(PriceRepository &repository, QObject *parent)
    : Cubit(PricelistCreateState{}, parent), repository_(repository) {
    onInit();
}

QCoro::Task<> PricelistCreateCubit::onInit() {
    QPointer self(this);
    PricelistCreateState loading = state().next();
    loading.initState = AsyncState<QList<Pricelist>>::inProgress();
    emit(std::move(loading));
    std::optional<QList<Pricelist>> lists;
    std::exception_ptr failure;
    try {
        // g++ 12 destroys a temporary made inside a co_await expression twice: values go in as locals.
        const QString tenantUid = requireDeviceContext().tenantUid();
        lists = (co_await repository_.listPricelists(tenantUid, std::nullopt, 9999)).items;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    PricelistCreateState done = state().next();
    done.initState = lists ? AsyncState<QList<Pricelist>>::complete(std::move(*lists))
                           : AsyncState<QList<Pricelist>>::failed(exceptionMessage(failure));
    emit(std::move(done));
}

void PricelistCreateCubit::onNameChanged(const QString &text) {
    PricelistCreateState s = state().next();
    s.formData.name = text;
    emit(std::move(s));
}

void PricelistCreateCubit::onExternalIdChanged(const QString &text) {
    PricelistCreateState s = state().next();
    s.formData.externalId = text;
    emit(std::move(s));
}

QCoro::Task<> PricelistCreateCubit::onCreatePricelist() {
    if (state().createPricelistState.isInProgress()) co_return;
    QPointer self(this);
    PricelistCreateState working = state().next();
    working.createPricelistState = AsyncState<Pricelist>::inProgress();
    emit(std::move(working));
    const PricelistCreateFormData form = state().formData;
    std::optional<Pricelist> created;
    std::exception_ptr failure;
    QString tenantUid;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        // A local, not a braced temporary: g++ 12 would destroy that twice and free the field's text.
        PricelistCreate create{std::nullopt, form.externalId, form.name};
        created = co_await repository_.createPricelist(create, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (!created && isWriteOutcomeUnknown(failure) && !tenantUid.isEmpty()) {
        // The answer was lost: a list with what was sent that was not there before is the one made.
        QSet<QString> before;
        if (state().initState.data)
            for (const Pricelist &p : *state().initState.data) before.insert(p.pricelistUid);
        try {
            const PricelistListResponse now = co_await repository_.listPricelists(tenantUid, std::nullopt, 9999);
            for (const Pricelist &p : now.items)
                if (!before.contains(p.pricelistUid) && p.name == form.name && p.externalId == form.externalId) created = p;
        } catch (...) {
        }
        if (!self || isClosed()) co_return;
    }
    PricelistCreateState done = state().next();
    done.createPricelistState = created ? AsyncState<Pricelist>::complete(*created)
                                        : AsyncState<Pricelist>::failed(exceptionMessage(failure));
    emit(std::move(done));
}

} // namespace palvik
