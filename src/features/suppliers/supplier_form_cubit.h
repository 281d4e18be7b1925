// SupplierFormCubit: the supplier panel's form and its three writes (create, change, delete)
// for the tenant it was opened with.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "features/suppliers/supplier_form_data.h"

#include <QSet>
#include <qcoro/qcorotask.h>

namespace palvik {

class SupplierRepository;

struct SupplierFormState {
    SupplierFormData formData;
    AsyncData<Supplier> newSupplier;
    AsyncData<Supplier> updatedSupplier;
    AsyncState<> deleteSupplierState;

    // Every change starts from here: the delete status back to idle.
    SupplierFormState next() const { return {formData, newSupplier, updatedSupplier, {}}; }

    bool operator==(const SupplierFormState &) const = default;
};

class SupplierFormCubit : public Cubit<SupplierFormState> {
    Q_OBJECT
public:
    SupplierFormCubit(SupplierFormData formData, QString tenantUid, SupplierRepository &repository,
                      QObject *parent = nullptr);

    void onNameChanged(const QString &text);
    void onCountryCodeChanged(const QString &text);
    void onVatNumberChanged(const QString &text);
    void onEmailChanged(const QString &text);
    void onMobileChanged(const QString &text);
    void onAddressChanged(const QString &text);
    void onPostalCodeChanged(const QString &text);
    void onCityChanged(const QString &text);
    void onFixedDiscountRateChanged(qint64 value);
    void onFreightPercentageChanged(qint64 value);
    void onCurrencyCodeChanged(const QString &text);
    // Creates without a supplier uid, else changes; ignored while one runs.
    QCoro::Task<> onFormSubmitted();
    // Only for an existing supplier; there is no confirmation step.
    QCoro::Task<> onSupplierDeleted();

    // Pages of suppliers of one name read at most when looking for a create's result.
    static constexpr int maxReadBackPages = 20;
    static constexpr qint64 readBackPageSize = 100;

private:
    // A create as sent, with the suppliers of its name that were there before it.
    struct SentCreate {
        SupplierCreate create;
        QSet<QString> seenBefore;
    };
    QCoro::Task<QList<Supplier>> suppliersNamed(QString name);
    // The supplier the create made, read back after its answer was lost: one of that name that
    // was not there before and carries what was sent.
    QCoro::Task<std::optional<Supplier>> findWritten(SentCreate sent);
    void change(std::optional<QString> SupplierFormData::*field, const QString &text);

    QString tenantUid_;
    SupplierRepository &repository_;
    // The create whose answer was lost and that no read back has found yet: looked for before
    // another is sent, so that the supplier is not made twice.
    std::optional<SentCreate> lostCreate_;
};

} // namespace palvik
