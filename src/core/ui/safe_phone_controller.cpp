// The phone controllers.
#include "core/ui/safe_phone_controller.h"

namespace palvik {

namespace {

// Sets the flag for the call and puts it back however the call ends.
struct UpdatingScope {
    explicit UpdatingScope(bool &flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~UpdatingScope() { flag_ = before_; }
    bool &flag_;
    bool before_;
};

} // namespace

PhoneController::PhoneController(PhoneNumber initial, QObject *parent)
    : QObject(parent), value_(std::move(initial)) {}

void PhoneController::setValue(const PhoneNumber &number) {
    value_ = number;
    Q_EMIT changed();
}

void PhoneController::changeCountry(const QString &isoCode) { setValue({isoCode, value().nationalNumber}); }

void PhoneController::changeNationalNumber(const QString &text) {
    if (text.trimmed().startsWith(u'+')) {
        if (const std::optional<PhoneNumber> number = PhoneNumber::parseInternational(text))
            return setValue(*number);
        return setValue({value().isoCode, text});
    }
    const PhoneNumber current = value();
    const PhoneNumber typed{current.isoCode, text};
    const QString dial = current.countryDialCode();
    const QString digits = PhoneNumber::digitsOf(text);
    // A leading calling code is dropped only when the number is valid without it and not with it.
    if (!dial.isEmpty() && digits.size() > dial.size() && digits.startsWith(dial) && !typed.isValid()) {
        const PhoneNumber stripped{current.isoCode, digits.mid(dial.size())};
        if (stripped.isValid()) return setValue(stripped);
    }
    setValue(typed);
}

PhoneNumber SafePhoneController::value() const { return pending_ ? *pending_ : PhoneController::value(); }

void SafePhoneController::setValue(const PhoneNumber &number) {
    if (pending_ && *pending_ == number) return;
    pending_.reset();
    UpdatingScope scope(updating_);
    PhoneController::setValue(number);
}

void SafePhoneController::changeCountry(const QString &isoCode) {
    setValue({isoCode, value().nationalNumber});
}

void SafePhoneController::changeNationalNumber(const QString &text) {
    if (updating_) return PhoneController::changeNationalNumber(text);
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'+')) return delegateToSuper(text);
    if (trimmed.startsWith(QLatin1String("00"))) return delegateToSuper(u'+' + trimmed.mid(2));
    const QString digits = PhoneNumber::digitsOf(text);
    const QString dial = value().countryDialCode();
    if (!dial.isEmpty() && digits.startsWith(dial)) {
        pending_ = PhoneNumber{value().isoCode, digits};
        Q_EMIT changed();
        return;
    }
    delegateToSuper(text);
}

void SafePhoneController::delegateToSuper(const QString &text) {
    pending_.reset();
    UpdatingScope scope(updating_);
    PhoneController::changeNationalNumber(text);
}

} // namespace palvik
