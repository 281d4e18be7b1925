// The activation code dialog of a digital product.
#include "features/sale/features/digital_product/digital_product_activation_code_dialog.h"

#include "core/keys/key_router.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/list/global_list_item_body_order_delivery.h"
#include "data/models/order/order_item.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int buttonWidth = 280;

GlobalDialogArgs codeFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().digitalProductActivationCodeDialogTitle();
    frame.child = new QWidget;
    return frame;
}

} // namespace

DigitalProductActivationCodeDialog::DigitalProductActivationCodeDialog(const OrderItem &item, QWidget *parent)
    : GlobalDialog(codeFrame(), parent) {
    setObjectName(QStringLiteral("DigitalProductActivationCodeDialog"));
    const AppLocalizations &l10n = AppLocalizations::current();
    QPointer<DigitalProductActivationCodeDialog> self(this);
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    auto *line = new GlobalListItemBodyOrderItemBasic(item, 64);
    line->setFocusPolicy(Qt::NoFocus);
    column->addWidget(line);

    GlobalTextFieldArgs code;
    code.autofocus = true;
    code.hint = l10n.digitalProductActivationCodeDialogHintText();
    code.initialValue = item.digitalActivationCode();
    code.required = true;
    code.requiredErrorText = l10n.fieldIsRequired();
    code.textInputAction = TextInputAction::done;
    code.onSubmitted = [self](const QString &) {
        if (self) self->submit();
    };
    code_ = new GlobalTextFieldWidget(std::move(code));
    code_->setObjectName(QStringLiteral("activationCodeField"));
    column->addWidget(code_);

    confirm_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {.fixedWidth = buttonWidth});
    column->addWidget(confirm_, 0, Qt::AlignHCenter);
    for (const ShortcutConfig &binding :
         {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        KeyRouter::instance().bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });
}

void DigitalProductActivationCodeDialog::submit() {
    if (!code_->validate()) return;
    if (Route *r = route()) r->pop(code_->text());
}

QCoro::Task<std::optional<QString>> DigitalProductActivationCodeDialog::open(QWidget *from, OrderItem item) {
    co_return co_await GlobalDialog::open<QString>(from, new DigitalProductActivationCodeDialog(item),
                                                   QStringLiteral("DigitalProductActivationCodeDialog"));
}

} // namespace palvik
