// The purchase order freight cost dialog.
#include "features/purchase_orders/purchase_order_open/features/freight/freight_cost_dialog.h"

#include "core/api_number_helpers.h"
#include "core/price.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_form.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/features/general_data_write.h"
#include "features/purchase_orders/purchase_order_open/features/purchase_order_percent_text.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs freightFrame(qint64 freight) {
    const AppLocalizations &t = AppLocalizations::current();
    GlobalDialogArgs frame;
    frame.title = freight < 1 ? t.addFreightCost() : t.editFreightCost();
    frame.width = 420;
    frame.child = new QWidget;
    return frame;
}

qint64 freightOf(PurchaseOrderOpenCubit *cubit) {
    return cubit && cubit->state().purchaseOrder.data ? cubit->state().purchaseOrder.data->freight : 0;
}

// Up and down only, the focus moving by direction.
GlobalKeyboardTraversalConfig verticalKeys() {
    GlobalKeyboardTraversalConfig keys;
    keys.mode = KeyboardTraversalModeENUM::direction;
    keys.handleArrowDown = true;
    keys.handleArrowUp = true;
    return keys;
}

} // namespace

FreightCostDialog::FreightCostDialog(PurchaseOrderOpenCubit *purchaseOrderCubit, QWidget *parent)
    : GlobalDialog(freightFrame(freightOf(purchaseOrderCubit)), parent), cubit_(purchaseOrderCubit),
      initialFreightCost_(freightOf(purchaseOrderCubit)),
      write_(new GeneralDataWrite(this, purchaseOrderCubit, AppLocalizations::current().freightCostWasUpdated())) {
    setObjectName(QStringLiteral("FreightCostDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<FreightCostDialog> self(this);

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *inputRow = new QWidget;
    auto *row = new QHBoxLayout(inputRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    GlobalAmountTextFieldArgs field;
    field.autofocus = true;
    field.label = t.freightCost();
    field.required = true;
    field.prefixText = (cubit_ ? cubit_->state().currencyCode() : QString()) + u' ';
    field.initialValue = initialFreightCost_ == 0 ? QString() : toPrice(initialFreightCost_).displayableRaw();
    field.selectAllOnFocus = true;
    field.allowDecimal = true;
    field.allowZero = true;
    field.allowNegative = false;
    field.allowPercentageCharacter = true;
    field.leaveOnArrowRight = true;
    field.onChanged = [self](const QString &) {
        if (self) self->refresh();
    };
    field.onSubmitted = [self](const QString &) {
        if (self) self->submit();
    };
    amount_ = new GlobalAmountTextFieldWidget(std::move(field));
    amount_->setObjectName(QStringLiteral("purchaseOrderFreightCost"));
    row->addWidget(amount_, 1);
    submit_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    });
    row->addWidget(submit_, 0, Qt::AlignTop);
    column->addWidget(new GlobalKeyboardTraversalWidget(inputRow, verticalKeys()));

    supplierSlot_ = new QWidget;
    auto *slotLayout = new QVBoxLayout(supplierSlot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    supplierSlot_->hide();
    column->addWidget(supplierSlot_);

    new GlobalFormShortcuts(body(), {.submit = [self] {
        if (self) self->submit();
    }});
    if (cubit_)
        cubit_->listen(this, [self](const auto &, const auto &) {
            if (self) self->refresh();
        });
    refresh();
}

qint64 FreightCostDialog::freightCost() const {
    return parseStringToApiDecimalValueOrNull(amount_->text()).value_or(0);
}

void FreightCostDialog::refresh() {
    submit_->setButtonDisabled(!canSubmit());
    std::optional<qint64> percentage;
    if (cubit_ && cubit_->state().supplier.data && cubit_->state().canRecalculateFreightFromSupplierFreightPercentage())
        percentage = cubit_->state().supplier.data->freightPercentage;
    if (percentage == shownSupplierPercentage_) return;
    shownSupplierPercentage_ = percentage;
    if (supplierButton_) {
        supplierButton_->hide();
        supplierButton_->deleteLater();
        supplierButton_ = nullptr;
    }
    supplierSlot_->setVisible(percentage.has_value());
    if (!percentage) return;
    QPointer<FreightCostDialog> self(this);
    const ApiNumber number = parseNumberFromApi(*percentage);
    const double value = std::holds_alternative<qint64>(number) ? double(std::get<qint64>(number)) : std::get<double>(number);
    auto *button = new GlobalButtonText(
        {.label = AppLocalizations::current().purchaseOrderFreightCostDialogUseFreightPercentageFromSupplier(
             purchaseOrderPercentText(*percentage)),
         .onPressed = [self, value] {
             if (self) self->setSupplierFreightPercentage(value);
         }});
    button->setObjectName(QStringLiteral("purchaseOrderFreightSupplierPercentage"));
    supplierButton_ = button;
    supplierSlot_->layout()->addWidget(new GlobalKeyboardTraversalWidget(button, verticalKeys()));
}

void FreightCostDialog::submit() {
    if (amount_->text().trimmed().endsWith(u'%'))
        onPercentageSubmitted();
    else
        onAmountSubmitted();
}

void FreightCostDialog::onPercentageSubmitted() {
    QString number = amount_->text().trimmed();
    number.chop(1);
    number.replace(u',', u'.');
    number.remove(u' ');
    const double percentage = readPlainDecimal(number).value_or(0);
    // Above 100 nothing happens and the text stays.
    if (percentage <= 100) setSupplierFreightPercentage(percentage);
}

void FreightCostDialog::setSupplierFreightPercentage(double percentage) {
    if (!cubit_ || !cubit_->state().purchaseOrder.data) return;
    const PurchaseOrder &po = *cubit_->state().purchaseOrder.data;
    const Price goods = toPrice(po.totalCostWithoutFreight());
    amount_->setText((goods * (percentage / 100)).displayableRaw());
    refresh();
}

void FreightCostDialog::onAmountSubmitted() {
    if (!canSubmit()) return;
    if (!GlobalForm::validate(body())) return;
    PurchaseOrderGeneralFormData form;
    form.freight = freightCost();
    write_->send(std::move(form));
}

QCoro::Task<> FreightCostDialog::open(QWidget *from, PurchaseOrderOpenCubit *purchaseOrderCubit) {
    if (!purchaseOrderCubit || !purchaseOrderCubit->state().purchaseOrder.data) co_return;
    auto *dialog = new FreightCostDialog(purchaseOrderCubit);
    co_await GlobalDialog::open<bool>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik
