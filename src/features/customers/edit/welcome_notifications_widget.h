// WelcomeNotificationsWidget: the welcome message choices of a new customer's form: e-mail and,
// with the tenant's SMS extension, SMS, each usable only while the tenant has its template.
#pragma once

#include <QWidget>

namespace palvik {

class CustomerEditCubit;
class GlobalCheckboxWidget;

class WelcomeNotificationsWidget : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeNotificationsWidget(CustomerEditCubit &cubit, QWidget *parent = nullptr);

    GlobalCheckboxWidget *emailCheckbox() const { return email_; }
    // nullptr without the SMS extension.
    GlobalCheckboxWidget *smsCheckbox() const { return sms_; }

private:
    void rebuild();
    void refresh();

    CustomerEditCubit &cubit_;
    GlobalCheckboxWidget *email_ = nullptr;
    GlobalCheckboxWidget *sms_ = nullptr;
    bool emailEnabled_ = false;
    bool smsEnabled_ = false;
};

} // namespace palvik
