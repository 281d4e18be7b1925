// AppAuthInitiatingWidget: while the authentication status is being worked out, the brand mark
// with a working indicator, or the start-up error view when that failed, above a bottom row with
// the device box and the link buttons; once known, the page given. SplashPage: that view alone
// over the theme's background.
#pragma once

#include <QPointer>
#include <QWidget>

class QStackedLayout;

namespace palvik {

class AuthCubit;
struct AuthState;

class AppAuthInitiatingWidget : public QWidget {
    Q_OBJECT
public:
    explicit AppAuthInitiatingWidget(AuthCubit &cubit, QWidget *child = nullptr, QWidget *parent = nullptr);

    enum class Shown { initiating, error, child };
    Shown shown() const { return shown_; }
    // The start-up error view while one is shown, else nullptr.
    QWidget *errorView() const { return errorView_; }
    QWidget *bottomRow() const { return bottomRow_; }

private:
    void update(const AuthState &state);

    QPointer<AuthCubit> cubit_;
    QWidget *child_;
    QStackedLayout *stack_;
    QWidget *initiating_;
    QWidget *empty_; // the child, or an empty view
    QWidget *errorHolder_;
    QPointer<QWidget> errorView_;
    QWidget *bottomRow_;
    Shown shown_ = Shown::initiating;
};

class SplashPage : public QWidget {
    Q_OBJECT
public:
    explicit SplashPage(AuthCubit &cubit, QWidget *parent = nullptr);
    AppAuthInitiatingWidget *initiating() const { return initiating_; }

private:
    AppAuthInitiatingWidget *initiating_;
};

} // namespace palvik
