// The amount tile of the method choice: its field's settings, the percentage on Enter and the
// submit.
#include "features/payment/payment_method_amount_list_tile_widget.h"

#include "api/device_context.h"
#include "core/api_number_helpers.h"
#include "core/app_sizes.h"
#include "core/color_theme.h"
#include "core/form_validator.h"
#include "core/price.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/payment/payment_method_list_tile.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int fieldWidth = 168;

std::optional<QString> deviceCurrency() {
    const DeviceContext *device = DeviceContext::current();
    if (!device) return std::nullopt;
    try {
        return device->currencyCode();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

PaymentMethodAmountListTileWidget::PaymentMethodAmountListTileWidget(OrderPaymentMethod paymentMethod,
                                                                     const PaymentData &data, bool autofocus,
                                                                     std::function<void(qint64)> onSubmitted,
                                                                     QWidget *parent)
    : QWidget(parent), method_(std::move(paymentMethod)), onSubmitted_(std::move(onSubmitted)),
      isPrePayment_(data.options.type == PaymentTypeENUM::prePayment),
      isUnlinked_(data.options.type == PaymentTypeENUM::unlinkedPayment),
      totalRemaining_(data.getTotalRemainingAmount(method_)),
      canEditAmount_(isUnlinked_ || (totalRemaining_ != 0 && method_.canEditAmount())) {
    setObjectName(QStringLiteral("PaymentMethodAmountListTile"));
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();

    const QString initial =
        isPrePayment_ || !data.order ? QString() : Price::fromInt(data.initialAmountToSettleValue(method_)).displayableRaw();
    const bool negative = totalRemaining_ < 0;
    GlobalAmountTextFieldArgs args;
    args.autofocus = autofocus;
    args.initialValue = initial;
    args.decoration = InputDecoration{.hint = QStringLiteral("0"), .prefixText = deviceCurrency()};
    args.defaultErrorText = t.invalidAmount();
    args.textAlign = Qt::AlignRight;
    args.readOnly = !canEditAmount_;
    args.required = true;
    args.allowDecimal = !method_.useRounding;
    args.allowZero = data.allowZeroAmount(method_);
    args.allowNegative = negative;
    args.forceNegative = negative;
    if (data.hasMaxAmountToSettle(method_)) args.maxAmount = double(totalRemaining_) / 100.0;
    args.allowPercentageCharacter = !isUnlinked_;
    args.allowMultiplyCharacter = false;
    args.validator = [isCash = method_.isCash()](const QString &value) {
        return FormValidator::ensurePaymentAmount(value, isCash);
    };
    QPointer<PaymentMethodAmountListTileWidget> self(this);
    args.onSubmitted = [self](const QString &value) {
        if (self) self->onEnter(value);
    };
    field_ = new GlobalAmountTextFieldWidget(std::move(args));
    field_->setObjectName(QStringLiteral("PaymentMethodAmountField"));
    field_->setFixedWidth(fieldWidth);
    if (!initial.isEmpty()) field_->selectText();
    // The field's own focus callback may run while it is being destroyed; a filter does not.
    field_->focusNode()->installEventFilter(this);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(4);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new PaymentMethodBadge(method_.paymentCode), 0, Qt::AlignVCenter);
    RichTextBuilder name;
    name.spans = {SimpleRichTextX::normal(method_.name)};
    name.style = text.bodyLarge.withWeight(500);
    name.maxLines = 2;
    row->addWidget(name.build(), 1, Qt::AlignVCenter);
    row->addWidget(field_, 0, Qt::AlignTop);
    if (isTouchMode()) {
        GlobalButtonArgs button;
        button.label = touchButtonLabel();
        button.onPressed = [self] {
            if (self) self->submit(self->field_->text());
        };
        touchButton_ = new GlobalButtonSecondary(button);
        row->addWidget(touchButton_, 0, Qt::AlignTop);
    }
    column->addLayout(row);

    RichTextBuilder helper;
    helper.spans = {SimpleRichTextX::normal(t.paymentMethodAmountInputHelperTextPart1()),
                    SimpleRichTextX::semiBold(QStringLiteral("ENTER")),
                    SimpleRichTextX::normal(t.paymentMethodAmountInputHelperTextPart3())};
    helper.style = text.bodySmall;
    helper_ = helper.build();
    helper_->setObjectName(QStringLiteral("PaymentMethodAmountHelper"));
    column->addWidget(helper_);
    setFocusFlag(autofocus);

    GlobalKeyboardTraversalConfig keys;
    keys.handleArrowDown = true;
    keys.handleArrowUp = true;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new GlobalKeyboardTraversalWidget(content, keys));
}

QString PaymentMethodAmountListTileWidget::touchButtonLabel() const {
    const AppLocalizations &t = AppLocalizations::current();
    if (isPrePayment_) return t.prePay();
    if (totalRemaining_ < 0) return t.refundAsVerb();
    return t.pay();
}

bool PaymentMethodAmountListTileWidget::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        setFocusFlag(event->type() == QEvent::FocusIn);
    return QWidget::eventFilter(watched, event);
}

void PaymentMethodAmountListTileWidget::setFocusFlag(bool focused) {
    helper_->setVisible(focused && !isUnlinked_);
}

void PaymentMethodAmountListTileWidget::onEnter(const QString &value) {
    if (canEditAmount_ && value.trimmed().endsWith(u'%')) {
        if (const std::optional<QString> amount =
                percentageInputToAmountString(value, totalRemaining_, method_.useRounding)) {
            field_->setText(*amount);
        }
        return;
    }
    submit(value);
}

void PaymentMethodAmountListTileWidget::submit(const QString &value) {
    if (!field_->validate()) {
        field_->focusNode()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (onSubmitted_) onSubmitted_(parseStringToApiDecimalValue(value));
}

void PaymentMethodAmountListTileWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(currentColorTheme().enabledBorder, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

} // namespace palvik
