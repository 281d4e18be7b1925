// The contents of a purchasing document's e-mail dialog.
#include "features/notifications/create_email/send_document_email_dialog.h"

#include "core/banners/global_banner.h"
#include "core/keys/key_router.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/route_host.h"
#include "features/notifications/create_email/create_email_notification_form.h"
#include "features/notifications/create_email/send_document_email_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

SendDocumentEmailDialog::SendDocumentEmailDialog(SendDocumentEmailCubit *cubit,
                                                 SendDocumentEmailDialogArgs args, QWidget *parent)
    : QWidget(parent), documentCubit_(cubit), args_(std::move(args)) {
    documentCubit_->setParent(this);
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<SendDocumentEmailDialog> self(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    form_ = new CreateEmailNotificationForm(documentCubit_->state().formData,
                                            [self](const EmailCreateFormData &data) {
                                                if (self) self->documentCubit_->onFormDataChanged(data);
                                            });
    column->addWidget(form_);

    GlobalCheckboxListTileArgs box;
    box.value = documentCubit_->state().includePDF;
    auto *boxTitle = new QLabel(args_.includePdfLabel);
    boxTitle->setTextFormat(Qt::PlainText);
    box.title = boxTitle;
    box.onChanged = [self](bool) {
        if (self) self->documentCubit_->onIncludePDFToggled();
    };
    includePdf_ = new GlobalCheckboxListTileWidget(std::move(box));
    includePdf_->setObjectName(args_.namePrefix + QStringLiteral("IncludePdf"));
    column->addWidget(includePdf_);

    send_ = GlobalButtonPrimary::submit(
        [self] {
            if (self) self->submit();
        },
        {.fixedWidth = 280}, t.sendEmail());
    send_->setObjectName(args_.namePrefix + QStringLiteral("SendButton"));
    column->addWidget(send_, 0, Qt::AlignLeft);

    KeyRouter &router = KeyRouter::instance();
    for (const ShortcutConfig &binding :
         {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        router.bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });

    documentCubit_->listen(this,
                           [self](const SendDocumentEmailState &previous, const SendDocumentEmailState &now) {
                               if (self) self->follow(previous, now);
                           });
}

void SendDocumentEmailDialog::submit() {
    if (documentCubit_->state().sendEmailState.isInProgress()) return;
    if (!GlobalForm::validate(this)) return;
    startUnawaited(documentCubit_->onSendEmail(), this);
}

void followEmailSend(QWidget *dialog, const AsyncState<> &was, const AsyncState<> &is,
                     const std::function<QString()> &sentBanner) {
    if (was == is) return;
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(dialog)) {
        if (is.isInProgress())
            overlay->show();
        else if (was.isInProgress())
            overlay->hide();
    }
    if (is.isComplete()) {
        GlobalBanner::showSuccessBanner(sentBanner ? sentBanner() : QString());
        if (Route *r = Route::of(dialog); r && r->isPending()) r->pop(true);
    } else if (is.isError()) {
        const QString text = is.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong()
                                                     : text);
    }
}

void SendDocumentEmailDialog::follow(const SendDocumentEmailState &previous,
                                     const SendDocumentEmailState &now) {
    if (includePdf_->value() != now.includePDF) includePdf_->setValue(now.includePDF);
    followEmailSend(this, previous.sendEmailState, now.sendEmailState,
                    [&] { return args_.sentBanner ? args_.sentBanner(now) : QString(); });
}

} // namespace palvik
