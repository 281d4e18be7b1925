// The device users: the tile list with its columns, one user's tile, and the PIN dialog with its
// keypad, keys and hold.
#include "auth/login/login_device_users_widget.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "auth/login/login_cubit.h"
#include "auth/login/login_form_user_widget.h"
#include "auth/login/login_tumbik_animations.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/keys/key_router.h"
#include "core/text_theme.h"
#include "core/time_source.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_pin_hold_builder.h"
#include "core/ui/global_touch_numpad_widget.h"
#include "core/ui/global_touch_user_initials_widget.h"
#include "core/ui/global_version_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t personAddIcon = 0xE7FE;

// Takes the focus once shown, so that the dialog's keys work whether Sign in is enabled or not.
class FocusRegion : public QWidget {
public:
    explicit FocusRegion(QWidget *child) {
        setObjectName(QStringLiteral("deviceUserFocusRegion"));
        setFocusPolicy(Qt::StrongFocus);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(child);
    }

protected:
    void showEvent(QShowEvent *event) override {
        QWidget::showEvent(event);
        if (shownOnce_) return;
        shownOnce_ = true;
        // Queued: the route focuses its first stop after showing its content.
        QPointer<QWidget> self(this);
        QMetaObject::invokeMethod(
            this, [self] { if (self && self->isVisible()) self->setFocus(Qt::OtherFocusReason); },
            Qt::QueuedConnection);
    }

private:
    bool shownOnce_ = false;
};
// The panel's padding on each side around the list.
constexpr int panelPadding = 32;

QLabel *subtitle(const QString &text) {
    QLabel *label = plainLabel(text, currentTextTheme().titleSmall);
    label->setObjectName(QStringLiteral("deviceUsersSubtitle"));
    return label;
}

} // namespace

DeviceUserButtonWidget::DeviceUserButtonWidget(DeviceUser user, std::function<void(bool)> onDialogOpenChanged,
                                               QWidget *parent)
    : GlobalPressable(parent), user_(std::move(user)), onDialogOpenChanged_(std::move(onDialogOpenChanged)) {
    setObjectName(QStringLiteral("DeviceUserButtonWidget"));
    setFixedSize(tileWidth, tileHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    auto *initials = new GlobalTouchUserInitialsWidget(user_);
    initials->setFixedSize(40, 40);
    initials->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(initials);
    auto *name = new GlobalElidedLabel(user_.name(), 1);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    name->setFont(currentTextTheme().titleMedium.toFont());
    row->addWidget(name, 1);
    connect(this, &QAbstractButton::clicked, this, [this] { press(); });
}

QCoro::Task<> DeviceUserButtonWidget::press() {
    const std::function<void(bool)> report = onDialogOpenChanged_;
    if (report) report(true);
    co_await LoginDeviceUserDialog::open(this, user_);
    // The key that closed the dialog must not start a user code on the list.
    co_await delay(closedReportDelayMs);
    if (report) report(false);
}

void DeviceUserButtonWidget::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorTheme &colors = currentColorTheme();
    const QRectF face = QRectF(rect()).adjusted(1, 1, -1, -2);
    QPainterPath shadow;
    shadow.addRoundedRect(face.translated(0, 1.5), 10, 10);
    painter.fillPath(shadow, QColor(0, 0, 0, 40));
    QPainterPath path;
    path.addRoundedRect(face, 10, 10);
    painter.fillPath(path, isDown() ? colors.surface.darker(106) : colors.surface);
    if (hasFocus()) {
        painter.setPen(QPen(colors.primary, 2));
        painter.drawPath(path);
    }
}

int LoginDeviceUsersWidget::columnsFor(int userCount, int availableWidth) {
    int columns = std::min(maxColumns, userCount + 1);
    const auto needed = [](int c) {
        return c * DeviceUserButtonWidget::tileWidth + (c - 1) * tileGap;
    };
    while (columns > 1 && needed(columns) > availableWidth - 4)
        --columns;
    return columns;
}

LoginDeviceUsersWidget::LoginDeviceUsersWidget(LoginCubit &cubit, std::function<void(bool)> onDialogOpenChanged,
                                               QWidget *parent)
    : QWidget(parent), cubit_(&cubit), onDialogOpenChanged_(std::move(onDialogOpenChanged)) {
    setObjectName(QStringLiteral("LoginDeviceUsersWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cubit.listen(this, [this](const LoginState &, const LoginState &current) { rebuild(current.deviceUsers); });
    rebuild(cubit.state().deviceUsers);
}

QList<DeviceUserButtonWidget *> LoginDeviceUsersWidget::tiles() const { return tiles_; }

void LoginDeviceUsersWidget::rebuild(const AsyncData<QList<DeviceUser>> &users) {
    if (shown_ && *shown_ == users) return;
    shown_ = users;
    delete body_;
    tileArea_ = nullptr;
    grid_ = nullptr;
    otherUser_ = nullptr;
    tiles_.clear();
    todayRows_.clear();
    allRows_.clear();
    todayTitle_ = allTitle_ = nullptr;
    body_ = new QWidget;
    layout()->addWidget(body_);
    auto *column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    loaded_ = users.isComplete();
    if (!loaded_) {
        column->addWidget(new GlobalWorkingIndicatorWidget(50, Qt::AlignCenter), 0, Qt::AlignCenter);
        return;
    }
    const AppLocalizations &l10n = AppLocalizations::current();
    QLabel *title = plainLabel(l10n.loginPageDeviceUsersTitle(), currentTextTheme().headlineSmall);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    if (cubit_) column->addWidget(new LoginSignedOutNoticeWidget(*cubit_), 0, Qt::AlignHCenter);

    tileArea_ = new QWidget;
    tileArea_->setObjectName(QStringLiteral("deviceUsersTileArea"));
    grid_ = new QGridLayout(tileArea_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(tileGap);
    const QList<DeviceUser> &list = users.value();
    userCount_ = int(list.size());
    QList<DeviceUser> today;
    for (const DeviceUser &user : list)
        if (DateTimeX::isToday(user.lastAccessed)) today << user;
    const auto tile = [this](const DeviceUser &user) {
        auto *button = new DeviceUserButtonWidget(user, onDialogOpenChanged_);
        tiles_ << button;
        return button;
    };
    if (!today.isEmpty()) {
        todayTitle_ = subtitle(l10n.loginPageDeviceUsersTodaySectionSubtitle());
        for (const DeviceUser &user : today)
            todayRows_ << tile(user);
        allTitle_ = subtitle(l10n.all());
    }
    for (const DeviceUser &user : list)
        allRows_ << tile(user);
    GlobalButtonTextArgs other;
    other.label = l10n.loginPageDeviceUsersOtherUserButton();
    other.icon = personAddIcon;
    QPointer<LoginCubit> cubit = cubit_;
    other.onPressed = [cubit] {
        if (cubit) cubit->onOtherUserSeleted();
    };
    otherUser_ = new GlobalButtonText(std::move(other));
    otherUser_->setObjectName(QStringLiteral("otherUserButton"));
    otherUser_->setFixedWidth(DeviceUserButtonWidget::tileWidth);
    allRows_ << otherUser_;

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #deviceUsersTileArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(tileArea_);
    column->addWidget(scroll, 0, Qt::AlignHCenter);
    layoutTiles();
}

int LoginDeviceUsersWidget::availableWidth() const {
    const QWidget *area = window();
    return (area ? area->width() : width()) - 2 * panelPadding;
}

void LoginDeviceUsersWidget::layoutTiles() {
    if (!grid_) return;
    columns_ = columnsFor(userCount_, availableWidth());
    while (grid_->count() > 0)
        grid_->takeAt(0);
    int row = 0;
    const auto place = [&](const QList<QWidget *> &widgets) {
        for (int i = 0; i < widgets.size(); ++i)
            grid_->addWidget(widgets[i], row + i / columns_, i % columns_, Qt::AlignLeft | Qt::AlignTop);
        row += int((widgets.size() + columns_ - 1) / columns_);
    };
    if (todayTitle_) {
        grid_->addWidget(todayTitle_, row++, 0, 1, columns_);
        place(todayRows_);
        grid_->addWidget(allTitle_, row++, 0, 1, columns_);
    }
    place(allRows_);
    const int areaWidth = columns_ * DeviceUserButtonWidget::tileWidth + (columns_ - 1) * tileGap;
    tileArea_->setFixedWidth(areaWidth);
    if (auto *scroll = qobject_cast<QScrollArea *>(tileArea_->parentWidget()->parentWidget())) {
        scroll->setFixedWidth(areaWidth + 4);
        const int rows = std::max(1, row);
        const int wanted = rows * DeviceUserButtonWidget::tileHeight + (rows - 1) * tileGap + 4;
        const int room = window() ? window()->height() - 260 : wanted;
        scroll->setFixedHeight(std::clamp(wanted, DeviceUserButtonWidget::tileHeight, std::max(room, 100)));
    }
    // The panel around the list is centred at its size: every layout up to the window takes the
    // new width at once.
    for (QWidget *w = tileArea_; w && w != window(); w = w->parentWidget())
        w->updateGeometry();
}

void LoginDeviceUsersWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (window() != watchedWindow_) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        if (watchedWindow_) watchedWindow_->installEventFilter(this);
    }
    layoutTiles();
}

bool LoginDeviceUsersWidget::eventFilter(QObject *watched, QEvent *event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Resize) layoutTiles();
    return QWidget::eventFilter(watched, event);
}

LoginDeviceUserDialog::LoginDeviceUserDialog(DeviceUser user, QWidget *parent)
    : QWidget(parent), user_(std::move(user)) {
    setObjectName(QStringLiteral("LoginDeviceUserDialog"));
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *left = new QWidget;
    left->setObjectName(QStringLiteral("deviceUserDialogMascot"));
    left->setAttribute(Qt::WA_StyledBackground);
    left->setStyleSheet(QStringLiteral("#deviceUserDialogMascot { background: #EAF3FB; }"));
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setAlignment(Qt::AlignCenter);
    leftColumn->addWidget(new TumbikPasswordEyesClosedWidget(220), 0, Qt::AlignHCenter);
    notice_ = new GlobalPinLockNoticeWidget(PinHold{});
    notice_->setFixedWidth(260);
    leftColumn->addWidget(notice_, 0, Qt::AlignHCenter);
    row->addWidget(left, 2);

    auto *right = new QWidget;
    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setAlignment(Qt::AlignCenter);
    rightColumn->setSpacing(12);
    auto *inner = new QWidget;
    inner->setFixedWidth(300);
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    innerColumn->setSpacing(12);
    pinText_ = plainLabel(QString(), currentTextTheme().headlineMedium);
    pinText_->setObjectName(QStringLiteral("deviceUserPinText"));
    pinText_->setAlignment(Qt::AlignCenter);
    pinText_->setFocusPolicy(Qt::NoFocus);
    pinText_->setMinimumHeight(48);
    innerColumn->addWidget(pinText_);
    numpad_ = new GlobalTouchNumpadWidget({[this](int digit) { appendDigit(digit); }, [this] { removeLast(); }});
    innerColumn->addWidget(numpad_, 0, Qt::AlignHCenter);
    GlobalButtonArgs signIn;
    signIn.label = l10n.login();
    signIn.large = true;
    signIn.expandWidth = true;
    signIn.onPressed = [this] { this->signIn(); };
    signIn_ = new GlobalButtonPrimary(signIn);
    signIn_->setObjectName(QStringLiteral("deviceUserSignInButton"));
    signIn_->setFocusPolicy(Qt::NoFocus);
    innerColumn->addWidget(new FocusRegion(signIn_));
    innerColumn->addWidget(new LoginForgotPinCodeButton, 0, Qt::AlignHCenter);
    innerColumn->addWidget(new GlobalDeviceInfoWidget, 0, Qt::AlignHCenter);
    rightColumn->addWidget(inner, 0, Qt::AlignCenter);
    row->addWidget(right, 3);

    GlobalPinHoldBuilderArgs holdArgs;
    holdArgs.pinLock = user_.pinLock();
    holdArgs.builder = [this](const PinHold &) { refresh(); };
    hold_ = new GlobalPinHoldBuilder(std::move(holdArgs), nullptr, this);
    hold_->hide();

    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *event) { return onKey(event); });
    if (AppScope *scope = AppScope::of(parent)) {
        cubit_ = new LoginCubit(scope->authCubit(), scope->repositories().authRepository(),
                                scope->repositories().deviceRepository(), scope->deviceManager());
        cubit_->listen(this, [this](const LoginState &previous, const LoginState &current) {
            onState(previous, current);
        });
    }
    refresh();
}

LoginDeviceUserDialog::~LoginDeviceUserDialog() {
    if (!cubit_) return;
    // Closed now, deleted later: the dialog may go while one of the holder's operations runs.
    if (cubit_->state().status == LoginStatus::inProgress)
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) overlay->hide();
    cubit_->close();
    cubit_->deleteLater();
}

QCoro::Task<> LoginDeviceUserDialog::open(QWidget *from, DeviceUser user) {
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().loginDeviceUserDialogTitle(user.name().trimmed());
    args.width = dialogWidth;
    args.height = dialogHeight;
    args.contentPadding = QMargins();
    // Made with from as its parent first, so that it finds the scope; the dialog takes it over.
    args.child = new LoginDeviceUserDialog(std::move(user), from);
    co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(args)),
                                      QStringLiteral("LoginDeviceUserDialog"));
}

const PinHold &LoginDeviceUserDialog::pinHold() const { return hold_->hold(); }

std::optional<TenantUserPinLock> LoginDeviceUserDialog::lockNow() const {
    if (cubit_)
        if (const std::optional<DeviceUser> listed = cubit_->state().deviceUserByUid(user_.tenantUserUid))
            return listed->pinLock();
    return user_.pinLock();
}

bool LoginDeviceUserDialog::canSignIn() const {
    // The sign-in hands the device information over: it waits until this dialog's holder has it.
    return cubit_ && cubit_->state().deviceInfo.has_value() && !pinHold().isHeld();
}

void LoginDeviceUserDialog::refresh() {
    if (!hold_) return;
    const bool held = pinHold().isHeld();
    pinText_->setText(QString(pin_.size(), QChar(0x25CF)));
    pinText_->setEnabled(!held);
    numpad_->setEnabled(!held);
    notice_->setHold(pinHold());
    notice_->setVisible(held);
    signIn_->setButtonDisabled(!canSignIn());
}

void LoginDeviceUserDialog::appendDigit(int digit) {
    if (pinHold().isHeld()) return;
    pin_ += QString::number(digit);
    refresh();
}

void LoginDeviceUserDialog::removeLast() {
    if (pinHold().isHeld() || pin_.isEmpty()) return;
    pin_.chop(1);
    refresh();
}

void LoginDeviceUserDialog::signIn() {
    if (pin_.isEmpty() || !canSignIn()) return;
    const QString pin = std::exchange(pin_, QString());
    refresh();
    cubit_->onLoginSubmitted(pin, user_.userCode);
}

void LoginDeviceUserDialog::onState(const LoginState &, const LoginState &current) {
    hold_->setPinLock(lockNow());
    refresh();
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this);
    switch (current.status) {
    case LoginStatus::inProgress:
        if (overlay) overlay->show();
        break;
    case LoginStatus::success: {
        if (overlay) overlay->hide();
        QPointer<AppScope> scope = AppScope::of(this);
        if (Route *route = Route::of(this)) route->pop(true);
        if (scope && current.accessToken && current.user && current.deviceInfo)
            scope->authCubit().onSignedIn(*current.accessToken, *current.deviceInfo, *current.user);
        break;
    }
    case LoginStatus::error:
        if (overlay) overlay->hide();
        pin_.clear();
        refresh();
        if (current.error) GlobalBanner::showErrorBannerIfBound(*current.error);
        break;
    case LoginStatus::initiating:
    case LoginStatus::ready:
        break;
    }
}

KeyResult LoginDeviceUserDialog::onKey(QKeyEvent *event) {
    if (event->type() != QEvent::KeyPress) return KeyResult::ignored;
    if (GlobalLoadingOverlayWidget::isBlocking(this)) return KeyResult::ignored;
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods) return KeyResult::ignored;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        signIn();
        return KeyResult::handled;
    }
    if (key == Qt::Key_Backspace) {
        removeLast();
        return KeyResult::handled;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        appendDigit(key - Qt::Key_0);
        return KeyResult::handled;
    }
    return KeyResult::ignored;
}

} // namespace palvik
