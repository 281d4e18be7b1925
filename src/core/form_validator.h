// FormValidator: the field checks of every form, each giving nothing for a valid text and the
// error text of the current language otherwise; Validator: the e-mail and phone-number tests;
// requiredFieldLabel. No check throws for any text a field can hold.
#pragma once

#include "core/date_time.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

namespace palvik {

// The field's text (missing for a field without one) to an error text, or nothing when valid.
using FieldValidator = std::function<std::optional<QString>(const std::optional<QString> &text)>;

struct AmountValidation {
    bool allowDecimal = true;
    bool allowMultiplyCharacter = false;
    bool allowNegative = true;
    bool allowPercentageCharacter = false;
    bool allowZero = true;
    std::optional<QString> defaultErrorText;
    bool forceNegative = false;
    // In currency units.
    std::optional<double> maxAmount;
    std::optional<double> minAmount;
    bool required = true;
};

struct QuantityValidation {
    bool allowMultiplyCharacter = false;
    bool allowNegative = true;
    // Whole units.
    std::optional<qint64> maxQuantity;
    std::optional<qint64> minQuantity;
};

class FormValidator {
public:
    // 39 999,00 kroner in hundredths: the most a Norwegian shop may take in cash.
    static constexpr qint64 norwegianCashLimit = 3999900;

    // Each of these five is itself a FieldValidator.
    static std::optional<QString> ensureNotEmpty(const std::optional<QString> &text);
    static std::optional<QString> ensureValidEmail(const std::optional<QString> &text);
    static std::optional<QString> ensureValidModulus10(const std::optional<QString> &text);
    static std::optional<QString> ensureValidModulus11(const std::optional<QString> &text);
    static std::optional<QString> ensurePercentageIsConverted(const std::optional<QString> &text);

    static std::optional<QString> ensureNumber(const std::optional<QString> &text);
    static std::optional<QString> ensureAmount(const std::optional<QString> &text,
                                               const AmountValidation &options = {});
    static std::optional<QString> ensurePercentage(const std::optional<QString> &text, bool required);
    static std::optional<QString> ensurePaymentAmount(const std::optional<QString> &text, bool isCash);
    static std::optional<QString> ensureNorwegianCashLimit(const std::optional<QString> &text, bool isCash);
    static std::optional<QString> ensureQuantity(const std::optional<QString> &text, bool allowZero,
                                                 const QuantityValidation &options = {});
    static std::optional<QString> ensureDate(const std::optional<QString> &text,
                                             const std::optional<DateTime> &firstDate,
                                             const std::optional<DateTime> &lastDate, bool required);
    // The first error of the validators in order; an empty text fails first when required.
    static std::optional<QString> validateMultiple(const std::optional<QString> &text,
                                                   const std::vector<FieldValidator> &validators,
                                                   bool required);
};

// The device manager installs the reader of whether the device's tenant is Norwegian; without
// one the tenant is not.
void setNorwegianTenantReader(std::function<bool()> reader);

class Validator {
public:
    // An e-mail address anywhere in the lower-cased text.
    static bool isEmail(const std::optional<QString> &text);
    // Digits, with an optional leading "+", once blanks, "-", "(" and ")" are taken out.
    static bool isPhoneNumberCandidate(const QString &text);
};

// The label with " *" when the field is required.
std::optional<QString> requiredFieldLabel(const std::optional<QString> &label, bool required = true);

} // namespace palvik
