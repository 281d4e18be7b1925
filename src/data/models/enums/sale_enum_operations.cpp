// Conversions, icons and labels of the sale and payment enumerations that take arguments.
#include "data/models/enums/sale_enum_operations.h"

#include "core/string_x.h"

namespace palvik {

namespace {
constexpr char32_t historyIcon = 0xE889;
} // namespace

SettlementCodeENUM settlementCodeToEnum(const QString &settlementCode) {
    if (auto code = enumFromValue<SettlementCodeENUM>(settlementCode))
        return *code;
    if (settlementCode.startsWith(QLatin1String("EXTERNAL")))
        return SettlementCodeENUM::external_;
    return SettlementCodeENUM::unknown;
}

PaymentMethodCodeENUM toPaymentMethodCodeENUM(SettlementCodeENUM code) {
    const std::optional<QString> value = enumValue(code);
    if (!value)
        return PaymentMethodCodeENUM::unknown;
    return enumFromValue<PaymentMethodCodeENUM>(*value).value_or(PaymentMethodCodeENUM::unknown);
}

char32_t icon(SettlementCodeENUM code, bool history) {
    return history ? historyIcon : iconData(code);
}

bool customerTypeIsValid(PaymentMethodCustomerTypeENUM allowed, std::optional<CustomerTypeENUM> customerType) {
    if (!customerType)
        return false;
    switch (allowed) {
    case PaymentMethodCustomerTypeENUM::unknown:
    case PaymentMethodCustomerTypeENUM::any:
        return true;
    case PaymentMethodCustomerTypeENUM::person:
        return *customerType == CustomerTypeENUM::person;
    case PaymentMethodCustomerTypeENUM::company:
        return *customerType == CustomerTypeENUM::company || *customerType == CustomerTypeENUM::b2b;
    }
    return false;
}

QString labelOr(OrderReceiptTaskTypeENUM type, const QString &rawType) {
    if (type == OrderReceiptTaskTypeENUM::unknown && !rawType.isEmpty()) {
        QString words = rawType;
        words.replace(QLatin1Char('_'), QLatin1Char(' '));
        return StringX::capitalize(words);
    }
    return label(type);
}

ReceiptStateENUM asReceiptState(OrderSettleStateENUM state) {
    switch (state) {
    case OrderSettleStateENUM::notStarted:
        return ReceiptStateENUM::notStarted;
    case OrderSettleStateENUM::inProgress:
        return ReceiptStateENUM::inProgress;
    case OrderSettleStateENUM::complete:
        return ReceiptStateENUM::complete;
    case OrderSettleStateENUM::unknown:
        break;
    }
    return ReceiptStateENUM::unknown;
}

} // namespace palvik
