// Order and line notes, and a line's serial number.
#include "features/sale/ui_functions/order_note_dialogs.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/dialog/global_textarea_dialog.h"
#include "core/ui/dialog/global_textarea_multiple_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_text_field_widget.h"
#include "features/products/product_services.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace palvik {

QCoro::Task<> onOpenOrderNoteDialog(QWidget *from, std::optional<int> initialIndex) {
    AppScope *scope = AppScope::of(from);
    if (!scope || !scope->saleCubit().state().hasOpenOrder()) co_return;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    const Order order = *sale->state().order.data;
    const AppLocalizations &l10n = AppLocalizations::current();
    const QList<TextareaMultipleDialogTab> tabs{{l10n.visible(), order.note}, {l10n.internalNeuter(), order.internalNote}};
    GlobalTextareaMultipleDialogArgs args;
    args.dialogSubtitle = order.orderNumber;
    args.initialTabIndex = initialIndex ? (*initialIndex < 1 ? 0 : 1) : 0;
    const std::optional<QList<TextareaMultipleDialogResult>> result =
        co_await GlobalTextareaMultipleDialog::open(from, l10n.note(), tabs, args);
    if (!result || result->size() < 2 || !sale) co_return;
    const TextareaMultipleDialogResult &visible = (*result)[0];
    const TextareaMultipleDialogResult &internal = (*result)[1];
    if (!visible.hasChanged && !internal.hasChanged) co_return;
    startUnawaited(sale->onOrderNoteUpdated(internal.hasChanged ? std::optional(internal.text) : std::nullopt,
                                            visible.hasChanged ? std::optional(visible.text) : std::nullopt));
}

QCoro::Task<> onOpenOrderItemNoteDialog(QWidget *from, OrderItem line) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    GlobalTextareaDialogArgs args;
    args.dialogSubtitle = line.name;
    args.initialValue = line.note;
    const std::optional<TextareaDialogResult> result =
        co_await GlobalTextareaDialog::open(from, AppLocalizations::current().note(), args);
    if (!result || !result->hasChanged || !sale) co_return;
    startUnawaited(sale->onOrderItemNoteUpdated(result->text, std::move(line)));
}

QCoro::Task<> onOpenOrderItemEditSerialNumberDialog(QWidget *from, OrderItem line) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    const bool onPurchaseOrder = isAnyPurchaseOrder(line.reservationType);
    SerialnumberInputDialogArgs args;
    args.availability =
        line.quantityOrdered >= 0 ? SerialnumberAvailabilityType::deliver : SerialnumberAvailabilityType::receive;
    args.productName = line.name;
    args.productUid = line.productUid;
    args.validation = line.isAllowed(AllowedActionENUM::serialnumberRequired) ? SerialnumberValidation::whenNotEmpty
                                                                              : SerialnumberValidation::none;
    args.warehouseUid = line.warehouseUid;
    if (!onPurchaseOrder) args.reserveStock = line.isReserved();
    args.showWarehouseSelection = !onPurchaseOrder;
    const std::optional<SerialnumberInputDialogResult> result =
        co_await ProductServices::get().openSerialnumberInputDialog(from, std::move(args));
    if (!result || !sale) co_return;
    const SalesReservationTypeENUM reservation = !result->reserveStock ? SalesReservationTypeENUM::unknown
                                                 : *result->reserveStock ? SalesReservationTypeENUM::warehouse
                                                                         : SalesReservationTypeENUM::none;
    startUnawaited(sale->onOrderItemSerialNumberChanged(std::move(line), reservation, result->serialnumber,
                                                        result->warehouseUid.value_or(QString())));
}

} // namespace palvik
