// The close notice of the payment dialog and the box of minimum amounts.
#include "features/payment/payment_close_warning_dialog.h"

#include "core/color_theme.h"
#include "core/price.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/text_theme.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs closeWarningArgs() {
    const AppLocalizations &t = AppLocalizations::current();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    QLabel *text = plainLabel(t.paymentDialogCloseWarningDialogText(), currentTextTheme().bodyLarge);
    text->setObjectName(QStringLiteral("PaymentCloseWarningText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    GlobalDialogArgs args;
    args.title = t.paymentDialogCloseWarningDialogTitle();
    args.child = body;
    return args;
}

} // namespace

PaymentCloseWarningDialog::PaymentCloseWarningDialog(QWidget *parent) : GlobalDialog(closeWarningArgs(), parent) {
    QPointer<PaymentCloseWarningDialog> self(this);
    const auto close = [self] {
        if (self && self->route()) self->route()->pop(true);
    };
    GlobalButtonArgs args;
    args.label = AppLocalizations::current().close();
    args.onPressed = close;
    args.autofocus = true;
    args.fixedWidth = 280;
    auto *button = new GlobalButtonPrimary(args);
    button->setObjectName(QStringLiteral("PaymentCloseWarningButton"));
    button_ = button;
    auto *column = qobject_cast<QVBoxLayout *>(body()->layout());
    column->addWidget(button, 0, Qt::AlignHCenter);
    new GlobalFormShortcuts(this, {.submit = close});
}

QCoro::Task<> PaymentCloseWarningDialog::open(QWidget *from) {
    co_await GlobalDialog::open<bool>(from, new PaymentCloseWarningDialog, QStringLiteral("PaymentCloseWarningDialog"));
}

MinimumPaymentAmountsWidget::MinimumPaymentAmountsWidget(const MinimumPaymentAmountList &list, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("MinimumPaymentAmountsWidget"));
    const TextTheme &text = currentTextTheme();
    auto *lines = new QWidget;
    auto *column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    for (const MinimumPaymentAmount &amount : list.items) {
        RichTextBuilder line;
        line.style = text.bodyMedium;
        line.spans = {SimpleRichTextX::bold(amount.name),
                      SimpleRichTextX::normal(AppLocalizations::current().paymentDialogMinimumPaymentAmountText()),
                      SimpleRichTextX::normal(Price::fromInt(amount.amount).displayable())};
        QLabel *label = line.build();
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new GlobalContentBoxWidget({.color = currentColorTheme().orangeBackground, .child = lines}));
}

} // namespace palvik
