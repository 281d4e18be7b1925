// The login mascot: vector animations positioned by a controller rather than played, the form's
// mascot that follows the user code and the PIN field, the idle knock and watch sequences, and
// the eyes-closed pose of the PIN dialog. Every controller and timer runs on the time source.
#pragma once

#include "core/time_source.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;

namespace rlottie {
class Animation;
}

namespace palvik {

class GlobalTextFieldWidget;
class KitAnimation;

// A progress from 0 to 1 moved at once or over a time, with a curve.
class TumbikAnimationController : public QObject {
    Q_OBJECT
public:
    explicit TumbikAnimationController(qint64 durationMs, QObject *parent = nullptr);

    double value() const { return value_; }
    bool isAnimating() const;
    // Stops a run and jumps.
    void setValue(double value);
    // From the current value to target over durationMs, or at the controller's own speed (its
    // duration for the whole way) without one; onEnd when it lands, not when stopped.
    void animateTo(double target, std::optional<qint64> durationMs = std::nullopt,
                   std::function<double(double)> curve = {}, std::function<void()> onEnd = {});
    void forward(std::function<void()> onEnd = {}) { animateTo(1, std::nullopt, {}, std::move(onEnd)); }
    void reverse(std::function<void()> onEnd = {}) { animateTo(0, std::nullopt, {}, std::move(onEnd)); }
    void stop();

Q_SIGNALS:
    void valueChanged(double value);

private:
    qint64 durationMs_;
    double value_ = 0;
    QPointer<KitAnimation> run_;
};

// One animation asset drawn at its controller's value, scaled to fit the height given.
class TumbikAnimationView : public QWidget {
    Q_OBJECT
public:
    TumbikAnimationView(const QString &assetPath, TumbikAnimationController *controller, int height,
                        QWidget *parent = nullptr);
    ~TumbikAnimationView() override;

    QString assetPath() const { return assetPath_; }
    TumbikAnimationController *controller() const { return controller_; }
    bool isLoaded() const { return animation_ != nullptr; }
    // The frame drawn at the controller's value now.
    int currentFrame() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString assetPath_;
    QPointer<TumbikAnimationController> controller_;
    std::unique_ptr<rlottie::Animation> animation_;
    QImage frameImage_;
    int frameDrawn_ = -1;
};

class LoginTumbikUsernameAnimation : public TumbikAnimationView {
    Q_OBJECT
public:
    LoginTumbikUsernameAnimation(TumbikAnimationController *controller, int height = 150, QWidget *parent = nullptr);
};

class LoginTumbikPasswordAnimation : public TumbikAnimationView {
    Q_OBJECT
public:
    LoginTumbikPasswordAnimation(TumbikAnimationController *controller, int height = 150, QWidget *parent = nullptr);
};

class LoginTumbikKnockingAnimation : public TumbikAnimationView {
    Q_OBJECT
public:
    explicit LoginTumbikKnockingAnimation(TumbikAnimationController *controller, QWidget *parent = nullptr);
};

class LoginTumbikWatchAnimation : public TumbikAnimationView {
    Q_OBJECT
public:
    explicit LoginTumbikWatchAnimation(TumbikAnimationController *controller, QWidget *parent = nullptr);
};

class TumbikIdleAnimationWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 idleMs = 10'000;
    static constexpr qint64 followUpMs = 20'000;

    TumbikIdleAnimationWidget(QWidget *userCodeFocus, QLineEdit *userCodeText, QWidget *parent = nullptr);
    ~TumbikIdleAnimationWidget() override;

    bool isKnocking() const { return knocking_; }
    bool isWatching() const { return watching_; }
    bool idleTimerRunning() const { return idle_.isActive(); }
    TumbikAnimationController *knockController() const { return knock_; }
    TumbikAnimationController *watchController() const { return watch_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onActivity();
    void restartIdleTimer();
    void knockSequence();
    void watchSequence();
    void showFlags(bool knocking, bool watching);

    QPointer<QWidget> userCodeFocus_;
    TumbikAnimationController *knock_;
    TumbikAnimationController *watch_;
    LoginTumbikKnockingAnimation *knockView_;
    LoginTumbikWatchAnimation *watchView_;
    Timer idle_;
    Timer followUp_;
    bool knocking_ = false;
    bool watching_ = false;
    QMetaObject::Connection focusChanged_;
};

class LoginTumbikFormUserWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 155;
    static constexpr double introPosition = 0.15;
    static constexpr double lastTypingPosition = 0.64;

    LoginTumbikFormUserWidget(GlobalTextFieldWidget *userCode, QWidget *pinFocus, QWidget *parent = nullptr);

    // Characters / 30, held between 0.15 and 0.64.
    static double typingPosition(int characters);

    bool showsUserCodeAnimation() const { return userCodeShown_; }
    bool isIntro() const { return intro_; }
    TumbikAnimationController *userCodeController() const { return userCode_; }
    TumbikAnimationController *pinController() const { return pin_; }
    TumbikIdleAnimationWidget *idle() const { return idle_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showUserCode(bool shown);
    void onUserCodeFocus(bool focused);
    void onPinFocus(bool focused);
    void onTextChanged(const QString &text);

    QPointer<QWidget> userCodeFocus_;
    QPointer<QWidget> pinFocus_;
    TumbikAnimationController *userCode_;
    TumbikAnimationController *pin_;
    LoginTumbikUsernameAnimation *userCodeView_;
    LoginTumbikPasswordAnimation *pinView_;
    TumbikIdleAnimationWidget *idle_;
    bool userCodeShown_ = true;
    bool intro_ = true;
    bool started_ = false;
    Timer introDelay_;
};

class TumbikPasswordEyesClosedWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr double eyesClosed = 0.3;

    explicit TumbikPasswordEyesClosedWidget(int size, QWidget *parent = nullptr);
    TumbikAnimationController *controller() const { return pin_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TumbikAnimationController *pin_;
    Timer delay_;
    bool started_ = false;
};

} // namespace palvik
