// GlobalPhoneNumberInputWidget: the one phone number input: a country button (code and dial
// code) that opens the country selector, and the national number in a text field of the form.
// The caller hears the number in international form, or an empty text while it is not valid.
// National numbers fall back to the tenant's country (tenant_country_reader.h).
#pragma once

#include "core/ui/global_text_field_widget.h"
#include "core/ui/phone_number.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class QAbstractButton;
class QLineEdit;

namespace palvik {

class SafePhoneController;

struct GlobalPhoneNumberInputArgs {
    // International ("+...") or national.
    std::optional<QString> phoneNumber;
    // Country of a national number and of an empty field, in any letter case.
    std::optional<QString> defaultIsoCode;
    // The international text, or an empty text when there is no valid number.
    std::function<void(const QString &)> onChanged;
    std::optional<QString> label;
    std::optional<QString> hint;
    bool autofocus = false;
    TextInputAction textInputAction = TextInputAction::none;
    // Enter in the number.
    std::function<void()> onSubmitted;
    bool required = false;
    bool enabled = true;
    bool readOnly = false;
};

class GlobalPhoneNumberInputWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalPhoneNumberInputWidget(GlobalPhoneNumberInputArgs args, QWidget *parent = nullptr);
    ~GlobalPhoneNumberInputWidget() override;

    // A new number or default country: the start state anew, without onChanged.
    void setNumber(const std::optional<QString> &phoneNumber, const std::optional<QString> &defaultIsoCode);

    // The form value: the international text last reported (empty at first when not valid).
    QString lastInternational() const { return lastInternational_; }
    PhoneNumber value() const;
    SafePhoneController *controller() const { return controller_; }
    GlobalTextFieldWidget *field() const { return field_; }
    QLineEdit *lineEdit() const;
    QAbstractButton *countryButton() const { return countryButton_; }
    // What validating the field would say now.
    std::optional<QString> validationError() const;

    // The start state: the international text (empty unless valid) and the number shown.
    static std::pair<QString, PhoneNumber> initialState(const std::optional<QString> &phoneNumber,
                                                        const std::optional<QString> &defaultIsoCode);
    // The code when it names a known country, else the tenant's country; empty when neither
    // does (then only "+" numbers can be valid).
    static QString isoCodeFromString(const std::optional<QString> &code);

private:
    void onControllerChanged();
    void onTyped(const QString &text);
    void refreshCountry();

    GlobalPhoneNumberInputArgs args_;
    SafePhoneController *controller_ = nullptr;
    GlobalTextFieldWidget *field_ = nullptr;
    QAbstractButton *countryButton_ = nullptr;
    QString lastInternational_;
    bool configuring_ = false;
    bool interacted_ = false;
};

} // namespace palvik
