// The app bar of the signed-in shell.
#include "app/app_bar_widget.h"

#include "app/app_bar_clock_widget.h"
#include "app/app_main_menu_dropdown_overlay_widget.h"
#include "app/app_network_connection_cubit.h"
#include "app/app_scope.h"
#include "app/change_pin_popover.h"
#include "app/device_manager.h"
#include "app/environment_display_widget.h"
#include "app/network_connection_listener.h"
#include "app/onboarding/select_onboarding_dialog.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/text_utils.h"
#include "core/time_source.h"
#include "core/ui/rich_text_builder.h"
#include "core/user_manager.h"
#include "data/models/device/device_info.h"
#include "data/models/auth/tenant_user.h"
#include "l10n/app_localizations.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <functional>

namespace palvik {

namespace {

// Clicks on a label, and a long press when one is given; a long press is not also a click.
class LabelPress : public QObject {
public:
    LabelPress(QLabel *label, std::function<void()> onClick, std::function<void()> onLongPress = {})
        : QObject(label), onClick_(std::move(onClick)), onLongPress_(std::move(onLongPress)) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *label = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::MouseButtonPress) {
            if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton) return false;
            pressed_ = true;
            if (onLongPress_)
                longPress_.start(AppBarWidget::longPressMs, [this] {
                    pressed_ = false;
                    onLongPress_();
                });
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            const bool click = pressed_ && label->rect().contains(mouse->position().toPoint());
            pressed_ = false;
            longPress_.stop();
            if (click) onClick_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> onClick_;
    std::function<void()> onLongPress_;
    Timer longPress_;
    bool pressed_ = false;
};

QLabel *barLabel(const QString &name) {
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(false);
    applyTextStyle(label, currentTextTheme().bodyMedium);
    return label;
}

// "Device <b>name</b>": the caption light, the value in weight 500.
QString captionAndValue(const QString &caption, const QString &value) {
    return RichTextBuilder{.spans = {SimpleRichTextX::slim(caption), SimpleRichTextX::medium(value)}}.html();
}

} // namespace

AppBarWidget::AppBarWidget(AppScope &scope, QWidget *parent) : QWidget(parent), scope_(&scope) {
    setObjectName(QStringLiteral("AppBarWidget"));
    setProperty("role", QStringLiteral("appBar"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(barHeight);

    auto *left = new QWidget;
    auto *lines = new QVBoxLayout(left);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    lines->addStretch();
    store_ = barLabel(QStringLiteral("appBarStore"));
    store_->setTextFormat(Qt::PlainText);
    new LabelPress(store_, [this] { onStorePressed(); });
    lines->addWidget(store_, 0, Qt::AlignLeft);
    auto *second = new QHBoxLayout;
    second->setSpacing(4);
    device_ = barLabel(QStringLiteral("appBarDevice"));
    new LabelPress(device_, [this] { onDevicePressed(); });
    till_ = barLabel(QStringLiteral("appBarTill"));
    till_->setTextFormat(Qt::PlainText);
    user_ = barLabel(QStringLiteral("appBarUser"));
    new LabelPress(
        user_, [this] { onUserPressed(); }, [this] { onUserLongPressed(); });
    second->addWidget(device_);
    second->addWidget(till_);
    second->addWidget(user_);
    second->addStretch();
    lines->addLayout(second);
    lines->addStretch();

    menu_ = new AppMainMenuDropdownOverlayWidget(scope);

    auto *right = new QWidget;
    auto *row = new QHBoxLayout(right);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    environmentSlot_ = new QWidget;
    auto *environmentLayout = new QHBoxLayout(environmentSlot_);
    environmentLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(environmentSlot_, 0, Qt::AlignVCenter);
    row->addSpacing(12 + 4);
    connectionSlot_ = new QWidget;
    auto *connectionLayout = new QHBoxLayout(connectionSlot_);
    connectionLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(connectionSlot_, 0, Qt::AlignVCenter);
    row->addSpacing(14);
    clock_ = new AppBarClockWidget;
    row->addWidget(clock_, 0, Qt::AlignVCenter);

    auto *bar = new QHBoxLayout(this);
    bar->setContentsMargins(sidePadding, 0, sidePadding, 0);
    bar->setSpacing(0);
    bar->addWidget(left, 4);
    bar->addWidget(menu_, 0, Qt::AlignVCenter);
    bar->addWidget(right, 4);

    new AuthCubitListener(scope.authCubit(), this, [this](QWidget *) { refresh(); });
    refresh();
}

QString AppBarWidget::storeText(const QString &storeName, const QString &externalId) {
    const QString name = formatStoreName(storeName);
    return externalId.isEmpty() ? name : name + QStringLiteral(" (") + externalId + u')';
}

QString AppBarWidget::tillText(qint64 tillNumber) {
    const QString number = shownTillNumber(tillNumber);
    return number.isEmpty() ? number : QStringLiteral(" (") + number + QStringLiteral(") ");
}

void AppBarWidget::refresh() {
    if (!scope_) return;
    const AppLocalizations &l10n = AppLocalizations::current();
    const DeviceManager &device = scope_->deviceManager();
    const DeviceInfo &info = device.deviceInfo();
    store_->setText(storeText(info.storeInfo.name, info.storeInfo.externalId));
    device_->setText(captionAndValue(l10n.deviceName(), info.name));
    till_->setText(tillText(info.tillInfo.tillNumber));
    till_->setVisible(!till_->text().isEmpty());
    const TeskalUser &user = UserManager::instance().user();
    user_->setText(captionAndValue(l10n.user(), user.tenantUser ? user.tenantUser->displayName : QString()));
    replaceEnvironmentLabel();
}

void AppBarWidget::replaceEnvironmentLabel() {
    if (environment_) {
        environment_->hide();
        environment_->deleteLater();
    }
    environment_ = new EnvironmentDisplayWidget(scope_->deviceManager().environment(),
                                                {EnvironmentENUM::developer, EnvironmentENUM::stage});
    environmentSlot_->layout()->addWidget(environment_);
}

void AppBarWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (connection_) return;
    // The network state holder is the one of the listener around the shell, found once the bar
    // is in the window.
    connection_ = NetworkConnectionBuilder::connectionIcon(AppNetworkConnectionCubit::of(this));
    connection_->setObjectName(QStringLiteral("appBarConnection"));
    connectionSlot_->layout()->addWidget(connection_);
}

void AppBarWidget::onStorePressed() { SelectOnboardingDialog::open(this); }

void AppBarWidget::onDevicePressed() {
    if (!scope_) return;
    QGuiApplication::clipboard()->setText(scope_->deviceManager().deviceInfo().name);
    GlobalBanner::showInfoBanner(AppLocalizations::current().copied());
}

void AppBarWidget::onUserPressed() { showChangePinPopover(user_->isVisible() ? static_cast<QWidget *>(user_) : this); }

void AppBarWidget::onUserLongPressed() {
    if (!scope_ || !scope_->deviceManager().isLabFeaturesEnabled()) return;
    QGuiApplication::clipboard()->setText(scope_->deviceManager().accessToken());
    GlobalBanner::showInfoBanner(AppLocalizations::current().accessTokenCopiedToClipBoard());
}

} // namespace palvik
