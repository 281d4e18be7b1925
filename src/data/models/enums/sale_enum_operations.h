// Conversions, icons and labels of the sale and payment enumerations that take arguments.
#pragma once

#include "data/models/enums/customers_enums.h"
#include "data/models/enums/sale_enums.h"

#include <QString>
#include <optional>

namespace palvik {

// A settlement's code as the backend sends it: the constant with exactly that value string; an
// unmatched code that begins with "EXTERNAL" is $external, anything else unknown.
SettlementCodeENUM settlementCodeToEnum(const QString &settlementCode);
// The payment method with the same value string; unknown for codes without one.
PaymentMethodCodeENUM toPaymentMethodCodeENUM(SettlementCodeENUM code);
// The code point of the icon shown beside a settlement; the history icon when history is set.
char32_t icon(SettlementCodeENUM code, bool history);

// Whether a payment method for these customers may be used for a customer of this type;
// false when there is no customer type at all.
bool customerTypeIsValid(PaymentMethodCustomerTypeENUM allowed, std::optional<CustomerTypeENUM> customerType);

// The label, or for an unknown task type the backend's raw type made readable
// ("GIFT_WRAP_CHECK" reads "Gift wrap check").
QString labelOr(OrderReceiptTaskTypeENUM type, const QString &rawType);

// An order's settle state as the receipt state it reads like (its label: Unpaid, Ongoing, Paid).
ReceiptStateENUM asReceiptState(OrderSettleStateENUM state);

} // namespace palvik
