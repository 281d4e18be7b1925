// The change-quantity dialog of an order line.
#include "features/orders/order_item_change_quantity/order_item_change_quantity_dialog.h"

#include "core/api_number_helpers.h"
#include "core/keys/key_router.h"
#include "core/string_x.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_icon.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/list/global_list_item_body_order_delivery.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace palvik {

namespace {

constexpr char32_t quantityMinusIcon = 0xE15B; // remove
constexpr char32_t quantityPlusIcon = 0xE145;  // add

GlobalDialogArgs quantityFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().orderItemChangeQuantityDialogTitle();
    frame.child = new QWidget;
    return frame;
}

} // namespace

QString OrderItemChangeQuantityDialog::stepped(const QString &text, Operation operation) {
    const double value = StringX::toDouble(text);
    const bool fraction = std::fmod(value, 1.0) != 0;
    const double step = fraction ? 0.1 : 1.0;
    const double next = operation == Operation::increase ? value + step : value - step;
    QString written = QString::number(next, 'f', 1);
    const double back = written.toDouble();
    if (back == std::trunc(back)) return QString::number(qint64(std::llround(back)));
    return written.replace(u'.', u',');
}

OrderItemChangeQuantityDialog::OrderItemChangeQuantityDialog(OrderItemChangeQuantityDialogArgs args, QWidget *parent)
    : GlobalDialog(quantityFrame(), parent), args_(std::move(args)) {
    setObjectName(QString::fromLatin1(routeName));
    const AppLocalizations &t = AppLocalizations::current();
    initial_ = formatDisplayNumber(args_.orderItem.quantityOrderedDisplayableDecimal());
    input_ = initial_;
    QPointer<OrderItemChangeQuantityDialog> self(this);

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *item = new GlobalListItemBodyOrderItemBasic(args_.orderItem, 64);
    item->setFocusPolicy(Qt::NoFocus);
    column->addWidget(item);

    auto *stepRow = new QHBoxLayout;
    stepRow->setSpacing(12);
    minus_ = new GlobalButtonIcon({.icon = quantityMinusIcon, .onPressed = [self] {
        if (self) self->changeQuantity(Operation::decrease);
    }});
    minus_->setObjectName(QStringLiteral("quantityMinus"));
    // The steps leave the focus in the field, where Enter submits.
    minus_->setFocusPolicy(Qt::NoFocus);
    stepRow->addWidget(minus_, 0, Qt::AlignTop);
    GlobalAmountTextFieldArgs field;
    field.autofocus = true;
    field.initialValue = initial_;
    field.label = QString();
    field.textAlign = Qt::AlignCenter;
    field.allowDecimal = true;
    field.allowNegative = true;
    field.allowZero = true;
    field.minAmount = args_.minQuantity;
    field.maxAmount = args_.maxQuantity;
    field.defaultErrorText = t.orderItemChangeQuantityDialogQuantityFieldErrorText();
    field.onChanged = [self](const QString &text) {
        if (self) self->input_ = text;
    };
    field.onSubmitted = [self](const QString &) {
        if (self) self->submit();
    };
    field_ = new GlobalAmountTextFieldWidget(std::move(field));
    field_->setObjectName(QStringLiteral("quantityField"));
    stepRow->addWidget(field_, 1);
    plus_ = new GlobalButtonIcon({.icon = quantityPlusIcon, .onPressed = [self] {
        if (self) self->changeQuantity(Operation::increase);
    }});
    plus_->setObjectName(QStringLiteral("quantityPlus"));
    plus_->setFocusPolicy(Qt::NoFocus);
    stepRow->addWidget(plus_, 0, Qt::AlignTop);
    column->addLayout(stepRow);

    column->addWidget(new GlobalHDividerWidget);
    submit_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {.expandWidth = true});
    column->addWidget(submit_);

    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        KeyRouter::instance().bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });
}

void OrderItemChangeQuantityDialog::changeQuantity(Operation operation) {
    const QString next = stepped(input_, operation);
    if (next == input_) return;
    input_ = next;
    field_->setText(next);
}

void OrderItemChangeQuantityDialog::submit() {
    if (input_ == initial_) {
        if (Route *r = route(); r && r->isPending()) r->dismiss();
        return;
    }
    if (!GlobalForm::validate(body())) return;
    qint64 quantity = 0;
    try {
        quantity = parseStringToApiDecimalValue(input_);
    } catch (...) {
        // The field's check rules such texts out; nothing is sent for one that slips by.
        return;
    }
    if (quantity == 0) {
        if (args_.onDelete) args_.onDelete(this, args_.orderItem);
    } else if (args_.onQuantityChanged) {
        args_.onQuantityChanged(this, args_.orderItem, quantity);
    }
}

QCoro::Task<> OrderItemChangeQuantityDialog::open(QWidget *from, OrderItemChangeQuantityDialog *dialog) {
    co_await GlobalDialog::open<bool>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik
