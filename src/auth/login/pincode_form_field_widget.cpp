// The two fields of the login form.
#include "auth/login/pincode_form_field_widget.h"

#include "core/ui/global_secret_text_field_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "l10n/app_localizations.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace palvik {

PincodeFormFieldWidget::PincodeFormFieldWidget(std::function<void()> onSubmitted, QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalSecretTextFieldArgs args;
    args.label = l10n.pin();
    args.required = true;
    args.requiredErrorText = l10n.fieldIsRequired();
    args.onSubmitted = [onSubmitted = std::move(onSubmitted)](const QString &) {
        if (onSubmitted) onSubmitted();
    };
    field_ = new GlobalSecretTextFieldWidget(std::move(args));
    field_->setObjectName(QStringLiteral("pinField"));
    // The on-screen keyboard of a touch screen offers digits.
    field_->field()->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData |
                                                     Qt::ImhNoPredictiveText);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field_);
    setFixedWidth(fieldWidth);
    setFocusProxy(field_->focusNode());
}

GlobalTextFieldWidget *PincodeFormFieldWidget::field() const { return field_->field(); }
QWidget *PincodeFormFieldWidget::focusNode() const { return field_->focusNode(); }
QString PincodeFormFieldWidget::text() const { return field_->text(); }
void PincodeFormFieldWidget::clear() { field_->setText(QString()); }

UsercodeFormFieldWidget::UsercodeFormFieldWidget(const QString &initialText, std::function<void()> onSubmitted,
                                                 std::function<void(const QString &)> onChanged, QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalTextFieldArgs args;
    args.autofocus = true;
    args.initialValue = initialText;
    args.label = l10n.username();
    args.required = true;
    args.requiredErrorText = l10n.fieldIsRequired();
    args.inputFormatters.push_back([](const TextEditingValue &, const TextEditingValue &value) {
        return TextEditingValue{value.text.toLower(), value.selection};
    });
    args.onSubmitted = [onSubmitted = std::move(onSubmitted)](const QString &) {
        if (onSubmitted) onSubmitted();
    };
    args.onChanged = std::move(onChanged);
    field_ = new GlobalTextFieldWidget(std::move(args));
    field_->setObjectName(QStringLiteral("userCodeField"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field_);
    setFixedWidth(fieldWidth);
    setFocusProxy(field_->focusNode());
}

QWidget *UsercodeFormFieldWidget::focusNode() const { return field_->focusNode(); }
QString UsercodeFormFieldWidget::text() const { return field_->text(); }

} // namespace palvik
