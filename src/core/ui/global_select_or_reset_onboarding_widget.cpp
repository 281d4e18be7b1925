// The device-link chooser button and the hidden reset control.
#include "core/ui/global_select_or_reset_onboarding_widget.h"

#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_text.h"
#include "core/ui/kit_device_services.h"
#include "l10n/app_localizations.h"

#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

GlobalSelectOrResetOnboardingWidget::GlobalSelectOrResetOnboardingWidget(QWidget *parent) : QWidget(parent) {
    KitDeviceServices *services = KitDeviceServices::current();
    resetForm_ = !services || services->deviceLinkCount() < 2;
    if (resetForm_) {
        // Its own press does nothing: a reset must not happen by a stray click.
        button_ = new GlobalButtonText({.icon = Icons::undo, .onPressed = [] {}, .destructive = true});
        button_->installEventFilter(this);
    } else {
        button_ = new GlobalButtonText({.label = AppLocalizations::current().onboardingSelectionDialogTitle(),
                                        .icon = Icons::list,
                                        .onPressed = [this] { openChooser(); },
                                        .color = currentColorTheme().secondaryText});
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button_);
}

bool GlobalSelectOrResetOnboardingWidget::eventFilter(QObject *watched, QEvent *event) {
    if (watched == button_) {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            longPress_.stop();
            openChooser();
            return true;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                longPress_.start(longPressMs, [this] { askReset(); });
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::Leave:
        case QEvent::Hide:
            longPress_.stop();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<> GlobalSelectOrResetOnboardingWidget::openChooser() {
    if (KitDeviceServices *services = KitDeviceServices::current())
        co_await services->openDeviceLinkChooser(this);
}

QCoro::Task<> GlobalSelectOrResetOnboardingWidget::askReset() {
    QPointer self(this);
    // Named: g++ 12 destroys a braced temporary of a co_await expression twice.
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = AppLocalizations::current().resetDeviceConfirmDialogText();
    const std::optional<bool> answer =
        co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::reset, std::move(args));
    if (!self || answer != true) co_return;
    if (KitDeviceServices *services = KitDeviceServices::current()) co_await services->resetDevice();
}

} // namespace palvik
