// The expected delivery date dialog.
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/change_expected_delivery_date_dialog.h"

#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/time_source.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs dateFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().setEstimatedDeliveryDate();
    frame.dialogType = GlobalDialogType::regular;
    frame.width = 360;
    frame.child = new QWidget;
    return frame;
}

} // namespace

ChangeExpectedDeliveryDateDialog::ChangeExpectedDeliveryDateDialog(std::optional<DateTime> date, QWidget *parent)
    : GlobalDialog(dateFrame(), parent), chosen_(date ? date : std::make_optional(TimeSource::current().now())) {
    setObjectName(QStringLiteral("ChangeExpectedDeliveryDateDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<ChangeExpectedDeliveryDateDialog> self(this);
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    GlobalDateFieldArgs field;
    field.initialDate = date;
    field.autofocus = true;
    field.isRequired = false;
    field.onChanged = [self](const std::optional<DateTime> &d) {
        // A complete date is taken; an emptied field leaves no date.
        if (self) self->chosen_ = d;
    };
    field.onSubmitted = [self](const std::optional<DateTime> &) {
        if (self) self->submit();
    };
    date_ = new GlobalDateFieldWidget(std::move(field));
    column->addWidget(date_);
    GlobalCheckboxListTileArgs box;
    box.value = false;
    box.title = new QLabel(t.setDateForAllProducts());
    box.onChanged = [self](bool on) {
        if (!self) return;
        self->setForAll_ = on;
        self->setForAllBox_->setValue(on);
    };
    setForAllBox_ = new GlobalCheckboxListTileWidget(std::move(box));
    column->addWidget(setForAllBox_);
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    submit_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, wide);
    column->addWidget(submit_);
    auto *outer = new QVBoxLayout(body());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new GlobalKeyboardTraversalWidget(form, {}));
    new GlobalFormShortcuts(body(), {.submit = [self] {
        if (self) self->submit();
    }});
}

void ChangeExpectedDeliveryDateDialog::submit() {
    if (!GlobalForm::validate(body())) return;
    if (Route *r = route()) r->pop(ChangeExpectedDeliveryDateDialogResult{chosen_, setForAll_});
}

QCoro::Task<std::optional<ChangeExpectedDeliveryDateDialogResult>>
ChangeExpectedDeliveryDateDialog::open(QWidget *from, std::optional<DateTime> date) {
    auto *dialog = new ChangeExpectedDeliveryDateDialog(std::move(date));
    co_return co_await GlobalDialog::open<ChangeExpectedDeliveryDateDialogResult>(
        from, dialog, QStringLiteral("ChangeExpectedDeliveryDateDialog"));
}

} // namespace palvik
