// The supplier form's requests.
#include "features/suppliers/supplier_form_data.h"

namespace palvik {

namespace {

std::optional<QString> unlessEmpty(const std::optional<QString> &text) {
    return text && !text->isEmpty() ? text : std::nullopt;
}

std::optional<qint64> unlessZero(const std::optional<qint64> &value) {
    return value && *value != 0 ? value : std::nullopt;
}

template <typename Request> Request requestOf(const SupplierFormData &f, bool dropEmptyTexts) {
    const auto text = [dropEmptyTexts](const std::optional<QString> &t) { return dropEmptyTexts ? unlessEmpty(t) : t; };
    Request r;
    r.name = f.name.value_or(QString());
    r.countryCode = f.countryCode.value_or(QString());
    r.address = text(f.address);
    r.city = text(f.city);
    r.email = text(f.email);
    r.externalId = text(f.externalId);
    r.phone = text(f.mobile);
    r.postalCode = text(f.postalCode);
    r.vatNumber = text(f.vatNumber);
    r.currency = text(f.currencyCode);
    r.fixedDiscountRate = unlessZero(f.fixedDiscountRate);
    r.freightPercentage = unlessZero(f.freightPercentage);
    return r;
}

} // namespace

SupplierFormData SupplierFormData::fromSupplier(const Supplier &s) {
    SupplierFormData f;
    f.supplierUid = s.supplierUid;
    f.name = s.name;
    f.address = s.address;
    f.city = s.city;
    f.countryCode = s.countryCode;
    f.email = s.email;
    f.externalId = s.externalId;
    f.mobile = s.phone;
    f.postalCode = s.postalCode;
    f.vatNumber = s.vatNumber;
    f.fixedDiscountRate = s.fixedDiscountRate;
    f.freightPercentage = s.freightPercentage;
    f.currencyCode = s.currency;
    return f;
}

SupplierCreate SupplierFormData::toSupplierCreate() const { return requestOf<SupplierCreate>(*this, true); }

SupplierUpdate SupplierFormData::toSupplierUpdate() const { return requestOf<SupplierUpdate>(*this, false); }

} // namespace palvik
