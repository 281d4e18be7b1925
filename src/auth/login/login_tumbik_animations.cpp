// The mascot's controllers, its drawing through rlottie, and the form, idle and eyes-closed views.
#include "auth/login/login_tumbik_animations.h"

#include "core/global_assets.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/kit_animations.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <rlottie.h>

namespace palvik {

namespace {

std::unique_ptr<rlottie::Animation> loadAnimation(const QString &assetPath) {
    QFile file(GlobalAssets::resourcePath(assetPath));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray json = file.readAll();
    // No resource path: the mascot's files carry no pictures of their own.
    return rlottie::Animation::loadFromData(json.toStdString(), assetPath.toStdString(), std::string(), false);
}

} // namespace

TumbikAnimationController::TumbikAnimationController(qint64 durationMs, QObject *parent)
    : QObject(parent), durationMs_(durationMs) {}

bool TumbikAnimationController::isAnimating() const { return run_ && run_->isRunning(); }

void TumbikAnimationController::setValue(double value) {
    stop();
    if (value == value_) return;
    value_ = value;
    Q_EMIT valueChanged(value_);
}

void TumbikAnimationController::stop() {
    if (!run_) return;
    run_->stop();
    run_->deleteLater();
    run_ = nullptr;
}

void TumbikAnimationController::animateTo(double target, std::optional<qint64> durationMs,
                                          std::function<double(double)> curve, std::function<void()> onEnd) {
    stop();
    const double from = value_;
    const qint64 duration = durationMs.value_or(qint64(std::llround(double(durationMs_) * std::abs(target - from))));
    auto *run = new KitAnimation(
        duration,
        [this, from, target, curve](double t) {
            const double eased = curve ? curve(t) : t;
            const double next = from + (target - from) * eased;
            if (next == value_) return;
            value_ = next;
            Q_EMIT valueChanged(value_);
        },
        this);
    run_ = run;
    connect(run, &KitAnimation::finished, this, [this, run, onEnd] {
        if (run_ == run) run_ = nullptr;
        run->deleteLater();
        if (onEnd) onEnd();
    });
    run->start();
}

TumbikAnimationView::TumbikAnimationView(const QString &assetPath, TumbikAnimationController *controller,
                                         int height, QWidget *parent)
    : QWidget(parent), assetPath_(assetPath), controller_(controller), animation_(loadAnimation(assetPath)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    size_t w = 1, h = 1;
    if (animation_) animation_->size(w, h);
    const int width = h > 0 ? int(std::lround(double(height) * double(w) / double(h))) : height;
    setFixedSize(width, height);
    if (controller) connect(controller, &TumbikAnimationController::valueChanged, this, [this] { update(); });
}

TumbikAnimationView::~TumbikAnimationView() = default;

int TumbikAnimationView::currentFrame() const {
    if (!animation_ || !controller_) return 0;
    const size_t frames = animation_->totalFrame();
    if (frames == 0) return 0;
    const double value = std::clamp(controller_->value(), 0.0, 1.0);
    return int(std::lround(value * double(frames - 1)));
}

void TumbikAnimationView::paintEvent(QPaintEvent *) {
    if (!animation_) return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const int frame = currentFrame();
    if (frameImage_.size() != pixels || frame != frameDrawn_) {
        frameImage_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        frameImage_.fill(Qt::transparent);
        rlottie::Surface surface(reinterpret_cast<uint32_t *>(frameImage_.bits()), size_t(pixels.width()),
                                 size_t(pixels.height()), size_t(frameImage_.bytesPerLine()));
        animation_->renderSync(size_t(frame), surface);
        frameImage_.setDevicePixelRatio(ratio);
        frameDrawn_ = frame;
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), frameImage_);
}

LoginTumbikUsernameAnimation::LoginTumbikUsernameAnimation(TumbikAnimationController *controller, int height,
                                                           QWidget *parent)
    : TumbikAnimationView(GlobalAssets::animations().tumbikUsername, controller, height, parent) {
    setObjectName(QStringLiteral("LoginTumbikUsernameAnimation"));
}

LoginTumbikPasswordAnimation::LoginTumbikPasswordAnimation(TumbikAnimationController *controller, int height,
                                                           QWidget *parent)
    : TumbikAnimationView(GlobalAssets::animations().tumbikPassword, controller, height, parent) {
    setObjectName(QStringLiteral("LoginTumbikPasswordAnimation"));
}

LoginTumbikKnockingAnimation::LoginTumbikKnockingAnimation(TumbikAnimationController *controller, QWidget *parent)
    : TumbikAnimationView(GlobalAssets::animations().tumbikKnocking, controller, 150, parent) {
    setObjectName(QStringLiteral("LoginTumbikKnockingAnimation"));
}

LoginTumbikWatchAnimation::LoginTumbikWatchAnimation(TumbikAnimationController *controller, QWidget *parent)
    : TumbikAnimationView(GlobalAssets::animations().tumbikWatch, controller, 150, parent) {
    setObjectName(QStringLiteral("LoginTumbikWatchAnimation"));
}

TumbikIdleAnimationWidget::TumbikIdleAnimationWidget(QWidget *userCodeFocus, QLineEdit *userCodeText,
                                                     QWidget *parent)
    : QWidget(parent), userCodeFocus_(userCodeFocus), knock_(new TumbikAnimationController(3000, this)),
      watch_(new TumbikAnimationController(1200, this)) {
    setObjectName(QStringLiteral("TumbikIdleAnimationWidget"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layers = new QGridLayout(this);
    layers->setContentsMargins(0, 0, 0, 0);
    knockView_ = new LoginTumbikKnockingAnimation(knock_);
    watchView_ = new LoginTumbikWatchAnimation(watch_);
    layers->addWidget(knockView_, 0, 0, Qt::AlignCenter);
    layers->addWidget(watchView_, 0, 0, Qt::AlignCenter);
    showFlags(false, false);
    if (userCodeFocus) userCodeFocus->installEventFilter(this);
    if (userCodeText) connect(userCodeText, &QLineEdit::textChanged, this, [this] { onActivity(); });
    focusChanged_ = connect(qApp, &QApplication::focusChanged, this, [this] { onActivity(); });
    restartIdleTimer();
}

TumbikIdleAnimationWidget::~TumbikIdleAnimationWidget() {
    disconnect(focusChanged_);
    if (userCodeFocus_) userCodeFocus_->removeEventFilter(this);
}

bool TumbikIdleAnimationWidget::eventFilter(QObject *watched, QEvent *event) {
    if (watched == userCodeFocus_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        onActivity();
    return QWidget::eventFilter(watched, event);
}

void TumbikIdleAnimationWidget::showFlags(bool knocking, bool watching) {
    knocking_ = knocking;
    watching_ = watching;
    knockView_->setVisible(knocking);
    watchView_->setVisible(watching);
}

void TumbikIdleAnimationWidget::onActivity() {
    idle_.stop();
    followUp_.stop();
    knock_->stop();
    watch_->stop();
    showFlags(false, false);
    restartIdleTimer();
}

void TumbikIdleAnimationWidget::restartIdleTimer() {
    idle_.stop();
    const bool userCodeFocused = userCodeFocus_ && userCodeFocus_->hasFocus();
    if (!userCodeFocused && QApplication::focusWidget()) return;
    idle_.start(idleMs, [this] { knockSequence(); });
}

void TumbikIdleAnimationWidget::knockSequence() {
    showFlags(true, false);
    knock_->animateTo(0.8, std::nullopt, KitCurves::easeInOut, [this] {
        knock_->setValue(0.15);
        knock_->animateTo(0, std::nullopt, KitCurves::easeInOut,
                          [this] { followUp_.start(followUpMs, [this] { watchSequence(); }); });
    });
}

void TumbikIdleAnimationWidget::watchSequence() {
    showFlags(false, true);
    watch_->setValue(0);
    watch_->forward([this] { watch_->reverse([this] { restartIdleTimer(); }); });
}

LoginTumbikFormUserWidget::LoginTumbikFormUserWidget(GlobalTextFieldWidget *userCode, QWidget *pinFocus,
                                                     QWidget *parent)
    : QWidget(parent), userCodeFocus_(userCode ? userCode->focusNode() : nullptr), pinFocus_(pinFocus),
      userCode_(new TumbikAnimationController(1000, this)), pin_(new TumbikAnimationController(500, this)) {
    setObjectName(QStringLiteral("LoginTumbikFormUserWidget"));
    setFixedSize(side, side);
    auto *layers = new QGridLayout(this);
    layers->setContentsMargins(0, 0, 0, 0);
    userCodeView_ = new LoginTumbikUsernameAnimation(userCode_, 150);
    pinView_ = new LoginTumbikPasswordAnimation(pin_, 150);
    layers->addWidget(userCodeView_, 0, 0, Qt::AlignCenter);
    layers->addWidget(pinView_, 0, 0, Qt::AlignCenter);
    idle_ = new TumbikIdleAnimationWidget(userCodeFocus_, userCode ? userCode->lineEdit() : nullptr);
    layers->addWidget(idle_, 0, 0, Qt::AlignCenter);
    showUserCode(true);
    if (userCodeFocus_) userCodeFocus_->installEventFilter(this);
    if (pinFocus_) pinFocus_->installEventFilter(this);
    if (userCode && userCode->lineEdit())
        connect(userCode->lineEdit(), &QLineEdit::textChanged, this, [this](const QString &text) { onTextChanged(text); });
}

double LoginTumbikFormUserWidget::typingPosition(int characters) {
    return std::clamp(double(characters) / 30.0, introPosition, lastTypingPosition);
}

void LoginTumbikFormUserWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    showUserCode(true);
    introDelay_.start(200, [this] {
        userCode_->animateTo(introPosition, 600, KitCurves::easeInOut, [this] {
            intro_ = false;
            showUserCode(userCodeFocus_ && userCodeFocus_->hasFocus());
        });
    });
}

bool LoginTumbikFormUserWidget::eventFilter(QObject *watched, QEvent *event) {
    const bool in = event->type() == QEvent::FocusIn;
    if (in || event->type() == QEvent::FocusOut) {
        if (watched == userCodeFocus_) onUserCodeFocus(in);
        else if (watched == pinFocus_) onPinFocus(in);
    }
    return QWidget::eventFilter(watched, event);
}

void LoginTumbikFormUserWidget::showUserCode(bool shown) {
    userCodeShown_ = shown;
    userCodeView_->setVisible(shown);
    pinView_->setVisible(!shown);
}

void LoginTumbikFormUserWidget::onUserCodeFocus(bool focused) {
    if (intro_) return;
    if (focused) {
        showUserCode(true);
        const QLineEdit *line = qobject_cast<QLineEdit *>(userCodeFocus_.data());
        const QString text = line ? line->text() : QString();
        if (!text.isEmpty())
            userCode_->setValue(typingPosition(int(text.size())));
        else
            userCode_->animateTo(introPosition, 400);
        return;
    }
    userCode_->animateTo(0, 200);
    showUserCode(false);
}

void LoginTumbikFormUserWidget::onPinFocus(bool focused) {
    if (intro_) return;
    if (focused) {
        showUserCode(false);
        pin_->animateTo(TumbikPasswordEyesClosedWidget::eyesClosed, 400);
        return;
    }
    pin_->animateTo(0, 200);
}

void LoginTumbikFormUserWidget::onTextChanged(const QString &text) {
    if (intro_) return;
    userCode_->setValue(typingPosition(int(text.size())));
}

TumbikPasswordEyesClosedWidget::TumbikPasswordEyesClosedWidget(int size, QWidget *parent)
    : QWidget(parent), pin_(new TumbikAnimationController(1000, this)) {
    setObjectName(QStringLiteral("TumbikPasswordEyesClosedWidget"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LoginTumbikPasswordAnimation(pin_, size), 0, 0, Qt::AlignCenter);
}

void TumbikPasswordEyesClosedWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    delay_.start(400, [this] { pin_->animateTo(eyesClosed, 600, KitCurves::easeInOut); });
}

} // namespace palvik
