// The open sale dialog: its frame, its close rule and its registration with the dialogs it opens.
#include "pages/sale/keyboard/features/open_sale/open_sale_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "core/app_exception.h"
#include "core/ui/dialog/global_dialog.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/sale_cubit_listener/sale_cubit_listener.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "pages/sale/keyboard/features/open_sale/open_sale_view.h"
#include "pages/sale/keyboard/features/open_sale/order_view_focus.h"
#include "pages/sale/keyboard/features/open_sale/price_reduction_dialog.h"
#include "pages/sale/keyboard/features/open_sale/product_image_gallery_dialog.h"
#include "pages/sale/keyboard/features/open_sale/vat_free_confirm_dialog.h"
#include "pages/sale/keyboard/ui_functions/keyboard_sale_dialogs.h"
#include "pages/sale/touch/features/sale/order_item_change_price_dialog.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

OpenSaleDialog::OpenSaleDialog(QWidget *from, std::function<void()> onClose, QWidget *parent) : QWidget(parent) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    focus_ = new OrderViewFocus(this);
    setProperty("orderViewFocus", QVariant::fromValue(focus_));
    view_ = new OpenSaleView(*scope, *focus_, onClose);
    SaleCubitListenerArgs args;
    args.onOrderEnded = onClose;
    args.onAddCustomer = []() -> QCoro::Task<> { co_return; };
    args.scrollArea = view_->linesArea();
    args.child = view_;
    listener_ = new SaleCubitListener(scope->saleCubit(), std::move(args), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(listener_);
}

QCoro::Task<> OpenSaleDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    auto route = std::make_shared<QPointer<Route>>();
    auto close = [route] {
        if (*route && (*route)->isPending()) (*route)->dismiss();
    };
    auto body = std::make_shared<QPointer<OpenSaleDialog>>();
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().sale();
    frame.fullWidth = true;
    frame.expanded = true;
    // Closing an empty sale needs no question; otherwise the exit menu decides.
    frame.onClose = [sale, close, body] {
        if (!sale || !sale->state().order.data) close();
        else if (*body) startUnawaited(onOpenExitModal(*body), *body);
    };
    // Built at once, so that the caller's scope is at hand.
    auto *dialog = new OpenSaleDialog(from, close);
    *body = dialog;
    frame.child = dialog;
    *route = GlobalDialog::push(from, new GlobalDialog(std::move(frame)), QString::fromLatin1(routeName));
    if (!*route) co_return;
    RouteCompletion::Awaiter done{(*route)->completion()};
    co_await done;
}

void OpenSaleDialog::registerView() {
    AppViewRegistry::instance().registerDialog(QString::fromLatin1(routeName),
                                               [](QWidget *from, QVariantMap) -> QCoro::Task<> {
        co_await OpenSaleDialog::open(from);
    });
    VatFreeConfirmDialog::registerView();
    PriceReductionDialog::registerView();
    ProductImageGalleryDialog::registerView();
    OrderItemChangePriceDialog::registerView();
}

} // namespace palvik
