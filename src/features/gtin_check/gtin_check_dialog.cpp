// The product code check dialog.
#include "features/gtin_check/gtin_check_dialog.h"

#include "core/keys/key_router.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/gtin_check/gtin_check_cubit.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs frame() {
    GlobalDialogArgs f;
    f.title = AppLocalizations::current().gtinCheckDialogTitle();
    f.child = new QWidget;
    return f;
}

} // namespace

GtinCheckDialog::GtinCheckDialog(OrderItem orderItem, QWidget *parent) : GlobalDialog(frame(), parent) {
    setObjectName(QStringLiteral("GtinCheckDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    const QString name = orderItem.name;
    cubit_ = new GtinCheckCubit(std::move(orderItem), this);
    QPointer<GtinCheckDialog> self(this);

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *prompt = new QLabel(t.gtinCheckDialogPrompt(name));
    prompt->setTextFormat(Qt::PlainText);
    prompt->setWordWrap(true);
    prompt->setObjectName(QStringLiteral("gtinPrompt"));
    column->addWidget(prompt);
    column->addSpacing(20);

    GlobalTextFieldArgs field;
    field.autofocus = true;
    field.label = t.barcode();
    field.textInputAction = TextInputAction::done;
    field.onChanged = [self](const QString &text) {
        if (self) self->cubit_->onCodeChanged(text);
    };
    field.onSubmitted = [self](const QString &) {
        if (self) self->confirm();
    };
    field_ = new GlobalTextFieldWidget(std::move(field));
    field_->setObjectName(QStringLiteral("gtinCodeField"));
    column->addWidget(field_);
    column->addSpacing(20);

    submit_ = GlobalButtonPrimary::submit([self] {
        if (self) self->confirm();
    }, {.expandWidth = true});
    column->addWidget(submit_);
    column->addSpacing(20);

    skipBox_ = new GlobalCheckboxWidget({.onChanged = [self](bool value) {
                                             if (self) self->setSkip(value);
                                         },
                                         .value = false,
                                         .label = t.gtinCheckSkipCheckbox()});
    skipBox_->setObjectName(QStringLiteral("gtinSkipCheckbox"));
    KeyRouter::instance().bindAction(skipBox_, {Qt::Key_Space, Qt::NoModifier}, [self] {
        if (self) self->setSkip(!self->skip_);
    });
    column->addWidget(skipBox_, 0, Qt::AlignLeft);
    column->addSpacing(4);

    skipButton_ = GlobalButtonSecondary::desctructive(t.buttonTextSkip(), [self] {
        if (self) self->skip();
    }, {.expandWidth = true, .disabled = true});
    skipButton_->setObjectName(QStringLiteral("gtinSkipButton"));
    column->addWidget(skipButton_);

    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        KeyRouter::instance().bindAction(this, binding.activator(), [self] {
            if (self) self->confirm();
        });
    // Ctrl+X goes to the dialog before the field's own cut.
    KeyRouter::instance().bindAction(this, ShortcutsHelper::defined().remove.activator(), [self] {
        if (self) self->skip();
    });

    cubit_->listen(this, [self](const GtinCheckState &previous, const GtinCheckState &current) {
        if (!self || previous.status == current.status) return;
        self->field_->setErrorText(current.status.error);
        if (current.status.isComplete()) {
            self->closeWith(true);
        } else if (current.status.isError()) {
            // The next scan replaces the wrong code.
            self->field_->focusNode()->setFocus(Qt::OtherFocusReason);
            self->field_->lineEdit()->selectAll();
        }
        self->field_->setMinimumHeight(self->field_->sizeHint().height());
        QCoreApplication::postEvent(self, new QEvent(QEvent::LayoutRequest));
    });
}

GtinCheckDialog::~GtinCheckDialog() { cubit_->close(); }

void GtinCheckDialog::confirm() { cubit_->onConfirmed(); }

void GtinCheckDialog::setSkip(bool value) {
    skip_ = value;
    skipBox_->setValue(value);
    skipButton_->setButtonDisabled(!value);
}

void GtinCheckDialog::skip() {
    if (skip_) closeWith(false);
}

void GtinCheckDialog::closeWith(bool result) {
    if (Route *r = route()) r->pop(result);
}

QCoro::Task<std::optional<bool>> GtinCheckDialog::open(QWidget *from, OrderItem orderItem) {
    auto *dialog = new GtinCheckDialog(std::move(orderItem));
    co_return co_await GlobalDialog::open<bool>(from, dialog, QStringLiteral("GtinCheckDialog"));
}

} // namespace palvik
