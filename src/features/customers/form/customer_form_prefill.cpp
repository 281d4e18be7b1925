// How a search text is read to prefill a new customer.
#include "features/customers/form/customer_form_prefill.h"

namespace palvik {

namespace {
// Decimal digits with an optional sign, blanks around them allowed, within the 64-bit range.
bool isWholeNumber(const QString &text) {
    const QString t = text.trimmed();
    int i = (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) ? 1 : 0;
    if (i >= t.size())
        return false;
    for (int j = i; j < t.size(); ++j)
        if (t[j] < QLatin1Char('0') || t[j] > QLatin1Char('9'))
            return false;
    bool ok = false;
    t.toLongLong(&ok);
    return ok;
}
} // namespace

CustomerFormPrefillType CustomerFormPrefill::type() const {
    if (prefill.contains(QLatin1Char('@')))
        return CustomerFormPrefillType::email;
    if (isWholeNumber(prefill))
        return CustomerFormPrefillType::mobile;
    return CustomerFormPrefillType::name;
}

} // namespace palvik
