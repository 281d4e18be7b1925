// PhoneController: the current number of a phone input (set it, change its country or its
// national number; every change is told through changed()). SafePhoneController puts two
// rules in front of it: "00" is read as "+", and a national number that begins with the
// country's dial code stays whole instead of losing those digits as a calling code.
#pragma once

#include "core/ui/phone_number.h"

#include <QObject>
#include <optional>

namespace palvik {

class PhoneController : public QObject {
    Q_OBJECT
public:
    explicit PhoneController(PhoneNumber initial, QObject *parent = nullptr);

    virtual PhoneNumber value() const { return value_; }
    virtual void setValue(const PhoneNumber &number);
    virtual void changeCountry(const QString &isoCode);
    // The text typed into the number: "+..." may change the country; otherwise a number that
    // only makes sense without a leading dial code loses it.
    virtual void changeNationalNumber(const QString &text);

Q_SIGNALS:
    void changed();

private:
    PhoneNumber value_;
};

class SafePhoneController : public PhoneController {
    Q_OBJECT
public:
    using PhoneController::PhoneController;

    // The pending number while one is set, else the held one.
    PhoneNumber value() const override;
    void setValue(const PhoneNumber &number) override;
    void changeCountry(const QString &isoCode) override;
    void changeNationalNumber(const QString &text) override;

    bool isUpdating() const { return updating_; }
    const std::optional<PhoneNumber> &pendingNumber() const { return pending_; }

private:
    void delegateToSuper(const QString &text);

    std::optional<PhoneNumber> pending_;
    bool updating_ = false;
};

} // namespace palvik
