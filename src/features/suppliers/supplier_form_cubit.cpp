// The supplier panel's form and writes.
#include "features/suppliers/supplier_form_cubit.h"

#include "data/repository/supplier_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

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
    try {
        const QString tenantUid = tenantUid_;
        if (create) {
            const SupplierCreate request = form.toSupplierCreate();
            answer = co_await repository_.createSupplier(request, tenantUid);
        } else {
            const QString uid = *form.supplierUid;
            const SupplierUpdate request = form.toSupplierUpdate();
            answer = co_await repository_.updateSupplier(uid, request, tenantUid);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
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
