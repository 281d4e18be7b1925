// The RMA order's e-mail dialog.
#include "features/rma_orders/rma_order_open/send_to_email/send_rma_to_email_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/keys/key_router.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "features/notifications/create_email/create_email_notification_form.h"
#include "features/rma_orders/rma_order_open/send_to_email/send_rma_to_email_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

SendRMAToEmailDialog::SendRMAToEmailDialog(SendRMAToEmailCubit *cubit, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QString::fromLatin1(routeName));
    cubit_->setParent(this);
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<SendRMAToEmailDialog> self(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    form_ = new CreateEmailNotificationForm(cubit_->state().formData, [self](const EmailCreateFormData &data) {
        if (self) self->cubit_->onFormDataChanged(data);
    });
    column->addWidget(form_);

    GlobalCheckboxListTileArgs box;
    box.value = cubit_->state().includePDF;
    auto *boxTitle = new QLabel(t.rmaOrderSendEmailToSupplierIncludePDFCheckboxLabel());
    boxTitle->setTextFormat(Qt::PlainText);
    box.title = boxTitle;
    box.onChanged = [self](bool) {
        if (self) self->cubit_->onIncludePDFToggled();
    };
    includePdf_ = new GlobalCheckboxListTileWidget(std::move(box));
    includePdf_->setObjectName(QStringLiteral("rmaEmailIncludePdf"));
    column->addWidget(includePdf_);

    send_ = GlobalButtonPrimary::submit(
        [self] {
            if (self) self->submit();
        },
        {.fixedWidth = 280}, t.sendEmail());
    send_->setObjectName(QStringLiteral("rmaEmailSendButton"));
    column->addWidget(send_, 0, Qt::AlignLeft);

    KeyRouter &router = KeyRouter::instance();
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        router.bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });

    cubit_->listen(this, [self](const SendRMAToEmailState &previous, const SendRMAToEmailState &now) {
        if (self) self->follow(previous, now);
    });
}

void SendRMAToEmailDialog::submit() {
    if (cubit_->state().sendEmailState.isInProgress()) return;
    if (!GlobalForm::validate(this)) return;
    startUnawaited(cubit_->onSendEmail(), this);
}

void SendRMAToEmailDialog::follow(const SendRMAToEmailState &previous, const SendRMAToEmailState &now) {
    if (includePdf_->value() != now.includePDF) includePdf_->setValue(now.includePDF);
    const AsyncState<> &was = previous.sendEmailState;
    const AsyncState<> &is = now.sendEmailState;
    if (was == is) return;
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) {
        if (is.isInProgress()) overlay->show();
        else if (was.isInProgress()) overlay->hide();
    }
    const AppLocalizations &t = AppLocalizations::current();
    if (is.isComplete()) {
        GlobalBanner::showSuccessBanner(
            t.rmaOrderEmailSentSuccessBannerText(cubit_->order().rmaNumber, now.formData.recipientEmail));
        if (Route *r = Route::of(this); r && r->isPending()) r->pop(true);
    } else if (is.isError()) {
        const QString text = is.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? t.somethingWentWrong() : text);
    }
}

QCoro::Task<> SendRMAToEmailDialog::open(QWidget *from, RMAOrder order, QString recipientEmail) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    auto *cubit = new SendRMAToEmailCubit(std::move(order), scope->repositories().rmaOrderRepository(),
                                          std::move(recipientEmail));
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().createEmail();
    frame.child = new SendRMAToEmailDialog(cubit);
    co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(frame)), QString::fromLatin1(routeName));
}

} // namespace palvik
