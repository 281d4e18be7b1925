// The order search dialog.
#include "features/orders/ui_functions/open_order_search_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/app_exception.h"
#include "core/ui/dialog/global_dialog.h"
#include "data/repository/repositories.h"

namespace palvik {

QCoro::Task<std::optional<Order>> openOrderSearchDialog(QWidget *from, OrderSearchDialogArgs args) {
    OrderSearchViewArgs view = std::move(args.view);
    // The dialog's body is made before it is placed under the window: the scope is found from the caller.
    if (!view.repository) {
        AppScope *scope = AppScope::of(from);
        if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
        view.repository = &scope->repositories().orderRepository();
    }
    view.insets = QMargins();
    view.autofocus = true;
    GlobalDialogArgs dialog;
    dialog.title = args.title;
    dialog.fullWidth = true;
    dialog.expanded = true;
    dialog.insetPadding = QMargins(24, 24, 24, 24);
    dialog.builder = [view = std::move(view)](QSize) -> QWidget * { return new OrderSearchView(nullptr, view); };
    co_return co_await GlobalDialog::open<Order>(from, new GlobalDialog(std::move(dialog)), QStringLiteral("OrderSearchDialog"));
}

} // namespace palvik
