// The purchase order discount dialog.
#include "features/purchase_orders/purchase_order_open/features/discount/discount_dialog.h"

#include "core/api_number_helpers.h"
#include "core/color_theme.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/features/discount/purchase_order_discount_cubit.h"
#include "features/purchase_orders/purchase_order_open/features/general_data_write.h"
#include "features/purchase_orders/purchase_order_open/features/purchase_order_percent_text.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs discountFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().discount();
    frame.width = 420;
    frame.child = new QWidget;
    return frame;
}

} // namespace

DiscountDialog::DiscountDialog(PurchaseOrderOpenCubit *purchaseOrderCubit, PurchaseOrderDiscountCubit *cubit,
                               QWidget *parent)
    : GlobalDialog(discountFrame(), parent), cubit_(cubit),
      write_(new GeneralDataWrite(this, purchaseOrderCubit,
                                  AppLocalizations::current().purchaseOrderDiscountWasUpdatedBannerText())) {
    setObjectName(QStringLiteral("DiscountDialog"));
    cubit_->setParent(this);
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<DiscountDialog> self(this);

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto *inputRow = new QHBoxLayout;
    inputRow->setSpacing(12);
    GlobalPercentageTextFieldArgs field;
    field.autofocus = true;
    field.required = true;
    field.label = t.percentage();
    field.prefixText = QStringLiteral("%");
    field.textAlign = Qt::AlignCenter;
    field.selectInitialText = true;
    field.initialValue = toPrice(cubit_->state().purchaseOrder.discountRate).displayableRaw();
    field.onChanged = [self](const QString &text) {
        // Text that is no number counts as 0 for the preview; the field's check refuses it.
        if (self) self->cubit_->onDiscountInputChanged(parseStringToApiDecimalValueOrNull(text).value_or(0));
    };
    rate_ = new GlobalPercentageTextFieldWidget(std::move(field));
    rate_->setObjectName(QStringLiteral("purchaseOrderDiscountRate"));
    inputRow->addWidget(rate_, 1);
    submit_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    });
    inputRow->addWidget(submit_, 0, Qt::AlignTop);
    column->addLayout(inputRow);

    auto *rows = new QWidget;
    auto *rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(8);
    const TextStyle base = currentTextTheme().bodyMedium;
    const TextStyle green = base.withColor(currentColorTheme().green);
    const auto addRow = [&](const QString &label, std::optional<TextStyle> style = std::nullopt) {
        auto *row = new GlobalKeyValueWidget(label, QString(), style);
        rowsLayout->addWidget(row);
        values_ << row->valueLabel();
        if (style) row->labelLabel()->setStyleSheet(style->toStyleSheet());
    };
    addRow(t.purchaseOrderDiscountCurrentTotalLabel());
    addRow(t.purchaseOrderDiscountCurrentDiscountLabel());
    addRow(t.total());
    rowsLayout->addWidget(new GlobalHDividerWidget);
    addRow(t.purchaseOrderDiscountNewDiscountLabel(), green);
    addRow(t.purchaseOrderDiscountNewTotalLabel(), green);
    column->addWidget(new GlobalContentBoxWidget({.child = rows}));

    new GlobalFormShortcuts(body(), {.submit = [self] {
        if (self) self->submit();
    }});
    cubit_->listen(this, [self](const auto &, const auto &) {
        if (self) self->refresh();
    });
    refresh();
}

QStringList DiscountDialog::valueTexts() const {
    QStringList out;
    for (QLabel *l : values_) out << l->text();
    return out;
}

void DiscountDialog::refresh() {
    const PurchaseOrderDiscountState &s = cubit_->state();
    const qint64 rate = s.purchaseOrder.discountRate;
    const QString percent = QStringLiteral("%");
    values_[0]->setText(s.oldTotalWithoutDiscount().displayable());
    values_[1]->setText(purchaseOrderPercentText(rate) + percent);
    values_[2]->setText(s.oldTotalWithDiscount().displayable());
    values_[3]->setText(s.showNewDiscountNumbers() ? purchaseOrderPercentText(s.discountInput) + percent
                                                   : QStringLiteral("-"));
    values_[4]->setText(s.showNewDiscountNumbers() ? s.newTotalWithDiscount().displayable() : QStringLiteral("-"));
    submit_->setButtonDisabled(!s.isChanged());
}

void DiscountDialog::submit() {
    if (!GlobalForm::validate(body())) return;
    const PurchaseOrderDiscountState &s = cubit_->state();
    // An unchanged rate sends nothing.
    if (!s.isChanged()) return;
    PurchaseOrderGeneralFormData form;
    form.discountRate = s.discountInput;
    write_->send(std::move(form));
}

QCoro::Task<> DiscountDialog::open(QWidget *from, PurchaseOrderOpenCubit *purchaseOrderCubit) {
    if (!purchaseOrderCubit || !purchaseOrderCubit->state().purchaseOrder.data) co_return;
    auto *cubit = new PurchaseOrderDiscountCubit(*purchaseOrderCubit->state().purchaseOrder.data);
    auto *dialog = new DiscountDialog(purchaseOrderCubit, cubit);
    co_await GlobalDialog::open<bool>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik
