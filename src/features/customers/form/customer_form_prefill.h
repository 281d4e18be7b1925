// CustomerFormPrefill: a search text read as an e-mail address, a mobile number or a name, to
// start a new customer's form with.
#pragma once

#include <QString>

namespace palvik {

enum class CustomerFormPrefillType { name, mobile, email };

struct CustomerFormPrefill {
    QString prefill;

    // E-mail when the text holds "@"; mobile when it reads as a 64-bit whole number; else a name.
    CustomerFormPrefillType type() const;

    bool operator==(const CustomerFormPrefill &) const = default;
};

} // namespace palvik
