// The sale line's quantity dialog.
#include "pages/sale/touch/features/sale/order_item_change_quantity_touch_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "features/orders/order_item_change_quantity/order_item_change_quantity_dialog.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/widgets/sale_line_write_follower.h"
#include "l10n/app_localizations.h"

namespace palvik {

QCoro::Task<> OrderItemChangeQuantityTouchDialog::open(QWidget *from, OrderLine line) {
    AppScope *scope = from ? AppScope::of(from) : nullptr;
    if (!scope) co_return;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    const AppLocalizations &t = AppLocalizations::current();
    auto follower = std::make_shared<QPointer<SaleLineWriteFollower>>();
    // Each callback sends only while no write of this dialog is pending.
    const auto start = [follower]() {
        if (!*follower || !(*follower)->canStart()) return false;
        (*follower)->started();
        return true;
    };
    OrderItemChangeQuantityDialogArgs args;
    args.orderItem = line.orderItem;
    if (sale->state().orderLineQuantityLimitedToOne(line)) {
        args.minQuantity = -1;
        args.maxQuantity = 1;
    }
    args.onQuantityChanged = [sale, start](QWidget *dialog, const OrderItem &item, qint64 quantity) {
        if (sale && start()) startUnawaited(sale->onOrderItemQuantityChanged(item, quantity, item.serialnumber), dialog);
    };
    args.onDelete = [sale, start](QWidget *dialog, const OrderItem &item) {
        if (sale && start()) startUnawaited(sale->onOrderItemDeleted(item), dialog);
    };
    auto *dialog = new OrderItemChangeQuantityDialog(std::move(args));
    *follower = new SaleLineWriteFollower(dialog, *sale, t.orderItemChangeQuantityDialogUpdatedBanner(),
                                          t.orderItemChangeQuantityDialogRemovedBanner());
    co_await OrderItemChangeQuantityDialog::open(from, dialog);
}

} // namespace palvik
