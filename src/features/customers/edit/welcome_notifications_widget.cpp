// The welcome message check boxes, following the edit state holder.
#include "features/customers/edit/welcome_notifications_widget.h"

#include "core/ui/global_checkbox_widget.h"
#include "data/models/device/device_info.h"
#include "features/customers/edit/customer_edit_cubit.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

WelcomeNotificationsWidget::WelcomeNotificationsWidget(CustomerEditCubit &cubit, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *heading = new QLabel(AppLocalizations::current().sendWelcomeMessage());
    heading->setTextFormat(Qt::PlainText);
    QFont bold = heading->font();
    bold.setWeight(QFont::DemiBold);
    heading->setFont(bold);
    column->addWidget(heading);
    rebuild();
    cubit_.listen(this, [this](const CustomerEditState &, const CustomerEditState &) { refresh(); });
}

// A check box is made anew only when whether it may be used changes (the templates arrived).
void WelcomeNotificationsWidget::rebuild() {
    const AppLocalizations &t = AppLocalizations::current();
    const CustomerEditState &s = cubit_.state();
    auto *column = static_cast<QVBoxLayout *>(layout());
    delete email_;
    delete sms_;
    sms_ = nullptr;
    emailEnabled_ = s.hasDefinedEmailTemplate();
    smsEnabled_ = s.hasDefinedSmsTemplate();
    CustomerEditCubit *cubit = &cubit_;
    email_ = new GlobalCheckboxWidget({.onChanged = [cubit](bool v) { cubit->onSendWelcomeEmailChanged(v); },
                                       .value = s.formData.sendWelcomeEmail,
                                       .label = t.email(),
                                       .disabled = !emailEnabled_});
    email_->setObjectName(QStringLiteral("welcomeEmail"));
    column->addWidget(email_);
    if (cubit_.deviceInfo().tenantHasSMSExtension()) {
        sms_ = new GlobalCheckboxWidget({.onChanged = [cubit](bool v) { cubit->onSendWelcomeSmsChanged(v); },
                                         .value = s.formData.sendWelcomeSms,
                                         .label = t.sms(),
                                         .disabled = !smsEnabled_});
        sms_->setObjectName(QStringLiteral("welcomeSms"));
        column->addWidget(sms_);
    }
}

void WelcomeNotificationsWidget::refresh() {
    const CustomerEditState &s = cubit_.state();
    if (s.hasDefinedEmailTemplate() != emailEnabled_ || s.hasDefinedSmsTemplate() != smsEnabled_) {
        rebuild();
        return;
    }
    email_->setValue(s.formData.sendWelcomeEmail);
    if (sms_) sms_->setValue(s.formData.sendWelcomeSms);
}

} // namespace palvik
