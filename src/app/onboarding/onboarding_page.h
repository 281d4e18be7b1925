// OnboardingPage: the device-link screen, as the start page of an unlinked device and as the
// dialog that links a further device link. OnboardingView: its content, the link form or, once
// linked, the success view; the loading overlay and error banner follow the link's state.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class AppScope;
class GlobalButtonPrimary;
class GlobalSecretTextFieldWidget;
class GlobalTextFieldWidget;
class OnboardingCubit;
struct OnboardingState;

class OnboardingView : public QWidget {
    Q_OBJECT
public:
    // inDialog: without the full-window background.
    OnboardingView(AppScope &scope, bool inDialog, QWidget *parent = nullptr);
    ~OnboardingView() override;

    OnboardingCubit &cubit() const { return *cubit_; }
    QWidget *form() const { return form_; }
    QWidget *successView() const { return success_; }
    GlobalTextFieldWidget *deviceCodeField() const { return deviceCode_; }
    GlobalTextFieldWidget *userCodeField() const { return userCode_; }
    GlobalSecretTextFieldWidget *pinField() const { return pin_; }
    GlobalButtonPrimary *connectButton() const { return connect_; }
    QWidget *otherServerButton() const { return otherServer_; }
    QString lastCustomUrl() const { return lastCustomUrl_; }

    // Validates the form and links against customUrl, or production without one.
    void submit(const std::optional<QString> &customUrl = std::nullopt);
    QCoro::Task<> connectToOtherServer();

private:
    QWidget *buildForm();
    QWidget *buildSuccess();
    void onState(const OnboardingState &previous, const OnboardingState &current);
    void onContinue();

    QPointer<AppScope> scope_;
    OnboardingCubit *cubit_;
    bool inDialog_;
    QWidget *formCard_ = nullptr;
    QWidget *form_ = nullptr;
    QWidget *success_ = nullptr;
    QWidget *successButton_ = nullptr;
    GlobalTextFieldWidget *deviceCode_ = nullptr;
    GlobalTextFieldWidget *userCode_ = nullptr;
    GlobalSecretTextFieldWidget *pin_ = nullptr;
    GlobalButtonPrimary *connect_ = nullptr;
    QWidget *otherServer_ = nullptr;
    QString lastCustomUrl_;
};

class OnboardingPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingPage(AppScope &scope, QWidget *parent = nullptr);
    OnboardingView *view() const { return view_; }

    // The screen in the dialog frame ("Connection to store"); a click beside it does not close
    // it. True once linked and the success button was pressed; none when closed.
    static QCoro::Task<std::optional<bool>> open(QWidget *from);

private:
    OnboardingView *view_;
};

// The device-code rule: at most 8 of A-Z, a-z and 0-9; the text kept in capitals, or none when
// the change is refused whole.
std::optional<QString> acceptedDeviceCode(const QString &text);

} // namespace palvik
