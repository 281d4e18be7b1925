// LoginPage: the page shown while nobody is signed in; it builds a LoginView with a new login
// state holder whenever the authentication status is known again. LoginView: the overlay,
// banner and sign-in hand-over that follow the login state. LoginFormWidget: the tenant's
// picture, the panel with the working view, the device users or the form, and the bottom row;
// on the device users it turns typing into the start of a user code. LoginImageWidget and
// LoginContentBoxWidget: the picture and the panel.
#pragma once

#include "core/keys/key_router.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QKeyEvent;
class QStackedLayout;

namespace palvik {

class AppScope;
class AuthCubit;
class LoginCubit;
class LoginDeviceUsersWidget;
class LoginFormUserWidget;
struct LoginState;

class LoginImageWidget : public QWidget {
    Q_OBJECT
public:
    explicit LoginImageWidget(const QString &url, QWidget *parent = nullptr);

    // The fallback asset shown, or empty while the tenant's picture is shown or loading.
    QString fallbackShown() const { return fallback_; }
    bool isLoaded() const { return !picture_.isNull(); }

Q_SIGNALS:
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> load(QString url);

    QPixmap picture_;
    QString fallback_;
};

// A rounded, translucent panel that blurs the picture behind it.
class LoginContentBoxWidget : public QWidget {
    Q_OBJECT
public:
    explicit LoginContentBoxWidget(QWidget *child, QWidget *parent = nullptr);

    // The picture that lies behind the panel, once there is one.
    void setBackdrop(LoginImageWidget *backdrop);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<LoginImageWidget> backdrop_;
};

class LoginFormWidget : public QWidget {
    Q_OBJECT
public:
    LoginFormWidget(AppScope &scope, LoginCubit &cubit, QWidget *parent = nullptr);
    ~LoginFormWidget() override;

    enum class Content { none, working, deviceUsers, form };
    Content content() const { return content_; }
    LoginFormUserWidget *form() const { return form_; }
    LoginDeviceUsersWidget *deviceUsers() const { return deviceUsers_; }
    LoginImageWidget *image() const { return image_; }

    // What the device users view reports about its dialog.
    void setDeviceUserDialogOpen(bool open);
    bool isDeviceUserDialogOpen() const { return dialogOpen_; }

private:
    void onState(const LoginState &state);
    void showContent(Content content, const LoginState &state);
    KeyResult onKey(QKeyEvent *event);

    QPointer<AppScope> scope_;
    QPointer<LoginCubit> cubit_;
    QWidget *panel_;
    LoginContentBoxWidget *box_;
    QWidget *current_ = nullptr;
    LoginFormUserWidget *form_ = nullptr;
    LoginDeviceUsersWidget *deviceUsers_ = nullptr;
    LoginImageWidget *image_ = nullptr;
    Content content_ = Content::none;
    QString initialUserCode_;
    bool dialogOpen_ = false;
    KeyRouter::Id keys_ = 0;
};

class LoginView : public QWidget {
    Q_OBJECT
public:
    explicit LoginView(AppScope &scope, QWidget *parent = nullptr);
    // Closes the state holder; it goes with the next turn of the event loop.
    ~LoginView() override;

    LoginCubit &cubit() const { return *cubit_; }
    LoginFormWidget *formWidget() const { return form_; }

private:
    void onState(const LoginState &previous, const LoginState &current);

    QPointer<AppScope> scope_;
    LoginCubit *cubit_;
    LoginFormWidget *form_;
};

class LoginPage : public QWidget {
    Q_OBJECT
public:
    explicit LoginPage(AppScope &scope, QWidget *parent = nullptr);

    // Null while the authentication status is being worked out.
    LoginView *view() const { return view_; }

private:
    void follow();

    QPointer<AppScope> scope_;
    QWidget *holder_;
    QPointer<LoginView> view_;
};

} // namespace palvik
