// The supplier panel's form and writes.
#include "features/suppliers/supplier_form_cubit.h"

#include "api/paged_reader.h"
#include "core/write_outcome.h"
#include "data/repository/supplier_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

// Whether the stored supplier holds what the create sent; an absent member was not sent.
bool carries(const Supplier &s, const SupplierCreate &c) {
    const auto same = [](const QString &stored, const std::optional<QString> &sent) {
        return !sent || stored == *sent;
    };
    return s.name == c.name && s.countryCode == c.countryCode && same(s.address, c.address) &&
           same(s.city, c.city) && same(s.email, c.email) && same(s.externalId, c.externalId) &&
           same(s.phone, c.phone) && same(s.postalCode, c.postalCode) && same(s.vatNumber, c.vatNumber) &&
           same(s.currency, c.currency) && (!c.fixedDiscountRate || s.fixedDiscountRate == *c.fixedDiscountRate) &&
           (!c.freightPercentage || s.freightPercentage == *c.freightPercentage);
}

} // namespace

SupplierFormCubit::SupplierFormCubit(SupplierFormData formData, QString tenantUid, SupplierRepository &repository,
                                     QObject *parent)
    : Cubit(SupplierFormState{std::move(formData), {}, {}, {}}, parent), tenantUid_(std::move(tenantUid)),
      repository_(repository) {}

void SupplierFormCubit::change(std::optional<QString> SupplierFormData::*field, const QString &text) {
    SupplierFormState s = state().next();
    s.formData.*field = text;
    emit(std::move(s));
}

void SupplierFormCubit::onNameChanged(const QString &text) { change(&SupplierFormData::name, text); }
void SupplierFormCubit::onCountryCodeChanged(const QString &text) { change(&SupplierFormData::countryCode, text); }
void SupplierFormCubit::onVatNumberChanged(const QString &text) { change(&SupplierFormData::vatNumber, text); }
void SupplierFormCubit::onEmailChanged(const QString &text) { change(&SupplierFormData::email, text); }
void SupplierFormCubit::onMobileChanged(const QString &text) { change(&SupplierFormData::mobile, text); }
void SupplierFormCubit::onAddressChanged(const QString &text) { change(&SupplierFormData::address, text); }
void SupplierFormCubit::onPostalCodeChanged(const QString &text) { change(&SupplierFormData::postalCode, text); }
void SupplierFormCubit::onCityChanged(const QString &text) { change(&SupplierFormData::city, text); }
void SupplierFormCubit::onCurrencyCodeChanged(const QString &text) { change(&SupplierFormData::currencyCode, text); }

void SupplierFormCubit::onFixedDiscountRateChanged(qint64 value) {
    SupplierFormState s = state().next();
    s.formData.fixedDiscountRate = value;
    emit(std::move(s));
}

void SupplierFormCubit::onFreightPercentageChanged(qint64 value) {
    SupplierFormState s = state().next();
    s.formData.freightPercentage = value;
    emit(std::move(s));
}

QCoro::Task<QList<Supplier>> SupplierFormCubit::suppliersNamed(QString name) {
    SupplierRepository &repository = repository_;
    const QString tenantUid = tenantUid_;
    // The backend matches a part of the name; only the exact name is kept.
    auto page = [&repository, tenantUid, name](qint64 pageNumber) -> QCoro::Task<FetchedPage<Supplier>> {
        const std::optional<QString> sortBy = QStringLiteral("name");
        const std::optional<QString> query = name;
        const SupplierListResponse answer =
            co_await repository.listSuppliers(tenantUid, pageNumber, readBackPageSize, sortBy, query);
        co_return FetchedPage<Supplier>{answer.items, answer.paging.totalCount};
    };
    const QList<Supplier> found =
        co_await readAllPages<Supplier>(page, maxReadBackPages, QStringLiteral("suppliers named alike"));
    QList<Supplier> named;
    for (const Supplier &s : found)
        if (s.name == name) named << s;
    co_return named;
}

QCoro::Task<std::optional<Supplier>> SupplierFormCubit::findWritten(SentCreate sent) {
    const QList<Supplier> named = co_await suppliersNamed(sent.create.name);
    for (const Supplier &s : named)
        if (!sent.seenBefore.contains(s.supplierUid) && carries(s, sent.create)) co_return s;
    co_return std::nullopt;
}

QCoro::Task<> SupplierFormCubit::onFormSubmitted() {
    if (state().newSupplier.isInProgress() || state().updatedSupplier.isInProgress()) co_return;
    QPointer self(this);
    const SupplierFormData form = state().formData;
    const bool create = !form.supplierUid;
    AsyncData<Supplier> SupplierFormState::*status = create ? &SupplierFormState::newSupplier : &SupplierFormState::updatedSupplier;
    {
        SupplierFormState s = state().next();
        s.*status = AsyncData<Supplier>::inProgress();
        emit(std::move(s));
    }
    if (form.countryCode.value_or(QString()).isEmpty()) {
        // Neither request can be made without a country: nothing is sent.
        SupplierFormState s = state().next();
        s.*status = AsyncData<Supplier>::failed(AppLocalizations::current().supplierFormCountryRequired());
        emit(std::move(s));
        co_return;
    }
    std::optional<Supplier> answer;
    std::exception_ptr failure;
    std::optional<SentCreate> sent;
    try {
        const QString tenantUid = tenantUid_;
        if (create) {
            if (lostCreate_) {
                // A create whose answer was lost may have been made: look before sending another.
                const SentCreate lost = *lostCreate_;
                answer = co_await findWritten(lost);
                if (!self || isClosed()) co_return;
                lostCreate_.reset();
            }
            if (!answer) {
                SentCreate next{form.toSupplierCreate(), {}};
                // Those of the name that are there before the create, so that a read back tells
                // ours from an older supplier with the same details.
                const QList<Supplier> before = co_await suppliersNamed(next.create.name);
                if (!self || isClosed()) co_return;
                for (const Supplier &s : before) next.seenBefore.insert(s.supplierUid);
                sent = next;
                const SupplierCreate request = next.create;
                answer = co_await repository_.createSupplier(request, tenantUid);
            }
        } else {
            const QString uid = *form.supplierUid;
            const SupplierUpdate request = form.toSupplierUpdate();
            answer = co_await repository_.updateSupplier(uid, request, tenantUid);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (!answer && sent && failure && isWriteOutcomeUnknown(failure)) {
        // The answer was lost: the suppliers of the name tell whether the create was made.
        bool read = false;
        try {
            answer = co_await findWritten(*sent);
            read = true;
        } catch (...) {
        }
        if (!self || isClosed()) co_return;
        if (!answer && !read) lostCreate_ = sent;
    }
    SupplierFormState s = state().next();
    s.*status = answer ? AsyncData<Supplier>::complete(*answer) : AsyncData<Supplier>::failed(exceptionMessage(failure));
    emit(std::move(s));
}

QCoro::Task<> SupplierFormCubit::onSupplierDeleted() {
    const std::optional<QString> uid = state().formData.supplierUid;
    if (!uid || state().deleteSupplierState.isInProgress()) co_return;
    QPointer self(this);
    {
        SupplierFormState s = state().next();
        s.deleteSupplierState = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    std::exception_ptr failure;
    try {
        const QString supplierUid = *uid;
        const QString tenantUid = tenantUid_;
        co_await repository_.deleteSupplier(supplierUid, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    SupplierFormState s = state().next();
    s.deleteSupplierState = failure ? AsyncState<>::failed(exceptionMessage(failure)) : AsyncState<>::complete();
    emit(std::move(s));
}

} // namespace palvik
