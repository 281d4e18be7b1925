// The single serial number dialog.
#include "features/serialnumber/serialnumber_input_dialog/serialnumber_input_dialog.h"

#include "api/device_context.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/keys/key_router.h"
#include "core/ui/dropdowns/future_warehouse_access_dropdown_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "features/serialnumber/serialnumber_input_dialog/serialnumber_input_cubit.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

using serialnumber_dialog::SerialnumberInputCubit;
using serialnumber_dialog::SerialnumberInputCubitArgs;
using serialnumber_dialog::SerialnumberInputState;

namespace {

constexpr int buttonWidth = 280;

AvailabilityTypeENUM typeOf(SerialnumberAvailabilityType availability) {
    return availability == SerialnumberAvailabilityType::receive ? AvailabilityTypeENUM::receive
                                                                 : AvailabilityTypeENUM::deliver;
}

GlobalDialogArgs frame() {
    GlobalDialogArgs f;
    f.title = AppLocalizations::current().serialnumberControlledProduct();
    f.child = new QWidget;
    return f;
}

SerialnumberInputCubitArgs cubitArgs(const SerialnumberInputDialogArgs &args) {
    SerialnumberInputCubitArgs c;
    c.availabilityType = typeOf(args.availability);
    c.initialValue = args.initialValue;
    c.productUid = args.productUid;
    c.showReserveStockOption = args.reserveStock;
    c.serialnumberToCompareWith = args.serialnumberToCompareWith;
    c.skipAvailabilityCheck = args.skipAvailabilityCheck;
    c.unavailableSerialnumbers = args.unavailableSerialnumbers;
    c.warehouseUid = args.warehouseUid.value_or(QString());
    return c;
}

} // namespace

SerialnumberInputDialog::SerialnumberInputDialog(SerialnumberInputDialogArgs args, WarehouseRepository &warehouses,
                                                 StockRepository *stock, QWidget *parent)
    : GlobalDialog(frame(), parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("SerialnumberInputDialog"));
    cubit_ = new SerialnumberInputCubit(cubitArgs(args_), warehouses, this);
    const AppLocalizations &t = AppLocalizations::current();
    const AvailabilityTypeENUM type = typeOf(args_.availability);
    QPointer<SerialnumberInputDialog> self(this);

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *prompt = new QLabel(t.productSerialnumberPrompt(args_.productName));
    prompt->setTextFormat(Qt::PlainText);
    prompt->setWordWrap(true);
    prompt->setObjectName(QStringLiteral("serialPrompt"));
    column->addWidget(prompt);

    if (args_.reserveStock) {
        GlobalCheckboxArgs box;
        box.label = type == AvailabilityTypeENUM::receive ? t.selectWarehouseWithAccessDialogReceiveNowCheckboxLabel()
                                                          : t.selectWarehouseWithAccessDialogDeliverNowCheckboxLabel();
        box.value = cubit_->state().reserveStock != true;
        box.onChanged = [self](bool) {
            if (self) self->cubit_->onReserveStockToggled();
        };
        reserve_ = new GlobalCheckboxWidget(std::move(box));
        reserve_->setObjectName(QStringLiteral("serialReserveCheckbox"));
        // Space ticks the box as it does any checkbox.
        KeyRouter::instance().bindAction(reserve_, {Qt::Key_Space, Qt::NoModifier}, [self] {
            if (self) self->cubit_->onReserveStockToggled();
        });
        column->addWidget(reserve_);
    }

    if (args_.showWarehouseSelection && stock) {
        FutureWarehouseAccessDropdownArgs drop;
        drop.storeUid = requireDeviceContext().storeUid();
        drop.role = type == AvailabilityTypeENUM::receive ? WarehouseAccessRoleENUM::receive
                                                          : WarehouseAccessRoleENUM::deliver;
        drop.selectedWarehouseUid = args_.warehouseUid;
        drop.variant = DropdownVariant::outlined;
        drop.onChanged = [self](const std::optional<WarehouseAccess> &access) {
            if (self) self->cubit_->onWarehouseUidChanged(access ? access->warehouseUid : QString());
        };
        warehouseDropdown_ = new FutureWarehouseAccessDropdownWidget(warehouses, *stock, std::move(drop));
        warehouseDropdown_->setObjectName(QStringLiteral("serialWarehouseDropdown"));
        column->addWidget(warehouseDropdown_);
    }

    GlobalTextFieldArgs field;
    field.autofocus = true;
    field.label = t.serialnumber();
    if (!args_.helperText.isEmpty()) field.helperText = args_.helperText;
    field.initialValue = args_.initialValue;
    field.required = true;
    field.requiredErrorText = t.fieldIsRequired();
    field.textInputAction = TextInputAction::done;
    field.leaveOnArrowDown = true;
    field.leaveOnArrowUp = true;
    field.onChanged = [self](const QString &text) {
        if (self) self->cubit_->onSerialnumberChanged(text);
    };
    field.onSubmitted = [self](const QString &) {
        if (self) self->submit();
    };
    field_ = new GlobalTextFieldWidget(std::move(field));
    field_->setObjectName(QStringLiteral("serialnumberField"));
    column->addWidget(field_);

    if (args_.reserveStock) {
        auto *text = GlobalChipWidget::textChild(t.onlyReserved() + u'!');
        onlyReserved_ = new GlobalChipWidget({.backgroundColor = QColor(0xFFF3CD),
                                              .foregroundColor = QColor(0x664D03),
                                              .child = text,
                                              .dense = true});
        onlyReserved_->setObjectName(QStringLiteral("serialOnlyReservedChip"));
        column->addWidget(onlyReserved_, 0, Qt::AlignLeft);
    }

    confirm_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {.fixedWidth = buttonWidth});
    column->addWidget(confirm_, 0, Qt::AlignHCenter);
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        KeyRouter::instance().bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });

    if (args_.bottomBuilder)
        column->addWidget(args_.bottomBuilder([self](SerialnumberInputDialogResult result) {
            if (self) self->closeWith(std::move(result));
        }));

    cubit_->listen(this, [self](const SerialnumberInputState &previous, const SerialnumberInputState &current) {
        if (!self) return;
        self->render();
        if (current.validationState.isComplete() && !previous.validationState.isComplete())
            self->closeWith({current.serialnumber, current.warehouseUid, current.reserveStock});
    });
    render();
}

SerialnumberInputDialog::~SerialnumberInputDialog() { cubit_->close(); }

void SerialnumberInputDialog::render() {
    const SerialnumberInputState &s = cubit_->state();
    field_->setWorking(s.validationState.isInProgress());
    field_->setErrorText(s.validationState.isError() ? s.validationState.error : std::nullopt);
    if (reserve_) reserve_->setValue(s.reserveStock != true);
    if (onlyReserved_) onlyReserved_->setVisible(s.showOnlyReservedWarning());
    // The field's height for a width leaves its error line out; its own hint holds it.
    field_->setMinimumHeight(field_->sizeHint().height());
    if (QLayout *column = body()->layout()) column->invalidate();
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

void SerialnumberInputDialog::closeWith(SerialnumberInputDialogResult result) {
    if (Route *r = route()) r->pop(std::move(result));
}

QCoro::Task<> SerialnumberInputDialog::submit() {
    if (submitting_) co_return;
    QPointer<SerialnumberInputDialog> self(this);
    const QString text = field_->text();
    if (args_.onSubmittedAndMaybeCancelSerialnumber) {
        submitting_ = true;
        const bool stop = co_await args_.onSubmittedAndMaybeCancelSerialnumber(this, text);
        if (!self) co_return;
        submitting_ = false;
        if (stop) {
            // The step took over: the dialog closes without an answer.
            if (Route *r = route()) r->dismiss();
            co_return;
        }
    }
    const SerialnumberInputState &s = cubit_->state();
    if (args_.validation == SerialnumberValidation::none ||
        (args_.validation == SerialnumberValidation::whenNotEmpty && text.isEmpty())) {
        closeWith({text, s.warehouseUid, s.reserveStock.value_or(args_.reserveStock.value_or(false))});
        co_return;
    }
    if (!field_->validate()) co_return;
    if (s.validationState.isInProgress()) co_return;
    co_await cubit_->onValidateSerialnumber();
}

QCoro::Task<std::optional<SerialnumberInputDialogResult>>
SerialnumberInputDialog::open(QWidget *from, SerialnumberInputDialogArgs args) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    if (!args.warehouseUid) args.warehouseUid = requireDeviceContext().defaultWarehouseUid();
    Repositories &repositories = scope->repositories();
    auto *dialog = new SerialnumberInputDialog(std::move(args), repositories.warehouseRepository(),
                                               &repositories.stockRepository());
    co_return co_await GlobalDialog::open<SerialnumberInputDialogResult>(from, dialog,
                                                                         QStringLiteral("SerialnumberInputDialog"));
}

QCoro::Task<std::optional<SerialnumberInputDialogResult>>
SerialnumberInputDialog::openWithArgs(QWidget *from, SingleSerialnumberInputArgs single) {
    SerialnumberInputDialogArgs args;
    args.availability = single.availabilityType == AvailabilityTypeENUM::receive
                            ? SerialnumberAvailabilityType::receive
                            : SerialnumberAvailabilityType::deliver;
    args.productName = single.productName;
    args.productUid = single.productUid;
    args.validation = SerialnumberValidation::always;
    args.warehouseUid = single.warehouseUid;
    args.serialnumberToCompareWith = single.serialnumberToCompareWith;
    args.skipAvailabilityCheck = single.skipAvailabilityCheck;
    args.helperText = single.helperText;
    args.showWarehouseSelection = false;
    co_return co_await open(from, std::move(args));
}

} // namespace palvik
