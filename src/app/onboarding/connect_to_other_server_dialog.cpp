// The server dialog: its field with the shortcut words and the address check.
#include "app/onboarding/connect_to_other_server_dialog.h"

#include "api/api_config.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_form.h"
#include "core/ui/global_text_field_widget.h"
#include "l10n/app_localizations.h"

#include <QHostAddress>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs frameArgs() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().onboardingLinkDeviceConnectToOtherServerLabelText();
    frame.width = 400;
    frame.child = new QWidget;
    return frame;
}

bool isLoopbackHost(const QString &host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

} // namespace

std::optional<QString> ConnectToOtherServerDialog::addressError(const QString &text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    bool valid = url.isValid() && !url.isRelative() && !url.hasFragment() && !url.host().isEmpty();
    // Secrets are sent to this address: in the clear only to this machine.
    valid = valid && (scheme == QLatin1String("https") ||
                      (scheme == QLatin1String("http") && isLoopbackHost(url.host())));
    if (valid) return std::nullopt;
    return AppLocalizations::current().invalidUrl();
}

ConnectToOtherServerDialog::ConnectToOtherServerDialog(const QString &text, QWidget *parent)
    : GlobalDialog(frameArgs(), parent) {
    setObjectName(QStringLiteral("connectToOtherServerDialog"));
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *outer = new QVBoxLayout(body());
    outer->setContentsMargins(0, 0, 0, 0);
    form_ = new QWidget;
    outer->addWidget(form_);
    auto *column = new QVBoxLayout(form_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    QPointer<ConnectToOtherServerDialog> self(this);
    GlobalTextFieldArgs args;
    args.autofocus = true;
    args.initialValue = text;
    args.label = l10n.url();
    args.required = true;
    args.validator = [](const QString &value) { return addressError(value); };
    args.onChanged = [self](const QString &value) {
        if (!self) return;
        if (const std::optional<QString> url = ApiConfig::instance().getUrlForShortcut(value))
            self->field_->setText(*url);
    };
    args.onSubmitted = [self](const QString &) {
        if (self) self->onSubmitted();
    };
    field_ = new GlobalTextFieldWidget(std::move(args));
    field_->setObjectName(QStringLiteral("serverUrlField"));
    column->addWidget(field_);
    GlobalButtonArgs named;
    named.expandWidth = true;
    column->addWidget(GlobalButtonPrimary::submit([this] { onSubmitted(); }, named, l10n.connect()));
    new GlobalFormShortcuts(form_, {.submit = [this] { onSubmitted(); }});
}

void ConnectToOtherServerDialog::onSubmitted() {
    if (!GlobalForm::validate(form_)) return;
    if (Route *r = route()) r->pop(field_->text());
}

QCoro::Task<std::optional<QString>> ConnectToOtherServerDialog::open(QWidget *from, QString text) {
    co_return co_await GlobalDialog::open<QString>(from, new ConnectToOtherServerDialog(text),
                                                   QStringLiteral("ConnectToOtherServerDialog"));
}

} // namespace palvik
