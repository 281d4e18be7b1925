// The popover of a touch order line.
#include "pages/sale/touch/features/sale/sale_order_line_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_popover.h"
#include "core/ui/orders/order_action_button_widget.h"
#include "features/products/product_services.h"
#include "features/sale/features/discount/sale_discount_dialog.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/add_addon_to_order_item.h"
#include "features/sale/ui_functions/change_delivery.h"
#include "features/sale/ui_functions/open_sale_dialogs.h"
#include "features/sale/ui_functions/order_note_dialogs.h"
#include "l10n/app_localizations.h"
#include "pages/sale/touch/features/sale/order_item_change_price_dialog.h"
#include "pages/sale/touch/features/sale/order_item_change_quantity_touch_dialog.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

QCoro::Task<> showProduct(QWidget *from, OrderItem item) {
    ProductServices *products = ProductServices::current();
    if (!products) co_return;
    const QString productUid = item.productUid;
    std::optional<OrderItem> parent = std::move(item);
    co_await products->openProductInfoDialog(from, productUid, true, std::move(parent));
}

QCoro::Task<> removeItem(QPointer<SaleCubit> sale, OrderItem item) {
    if (sale) co_await sale->onOrderItemDeleted(std::move(item));
}

} // namespace

Route *SaleOrderLineDialog::open(QWidget *context, const OrderLine &line) {
    AppScope *scope = context ? AppScope::of(context) : nullptr;
    if (!scope) return nullptr;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    QPointer<QWidget> screen(context);
    return GlobalPopover::push(
        context,
        [screen, sale, line](QWidget *popover) -> QWidget * {
            if (!sale) return nullptr;
            return new SaleOrderLineDialog(screen, line, sale->state(), popover);
        },
        PopoverDirection::left);
}

SaleOrderLineDialog::SaleOrderLineDialog(QWidget *context, OrderLine line, const SaleState &state, QWidget *parent)
    : QWidget(parent), context_(context), line_(std::move(line)) {
    setObjectName(QStringLiteral("SaleOrderLineDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    const OrderItem &item = line_.orderItem;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const auto add = [&](Action action, const QString &label, bool enabled, bool destructive = false) {
        GlobalButtonArgs args;
        args.label = label;
        args.onPressed = [this, action] { press(action); };
        if (destructive) args.icon = OrderActionButtonWidget::iconFor(OrderActionENUM::delete_);
        args.leftAligned = true;
        args.destructive = destructive;
        args.expandWidth = true;
        args.disabled = !enabled;
        auto *button = new GlobalButtonSecondary(std::move(args));
        buttons_ << qMakePair(action, static_cast<GlobalButtonBody *>(button));
        column->addWidget(button);
    };
    add(Action::showProduct, t.showProduct(), true);
    add(Action::quantity, t.quantity(), state.orderLineCanEditQuantity(line_));
    add(Action::price, t.price(), state.orderLineCanEditPrice(line_));
    add(Action::discount, t.discount(), state.orderLineCanEditDiscount(line_));
    add(Action::itemFlow, t.itemFlow(), state.orderItemCanHaveItemFlow(item));
    if (item.digitalActivationCode()) add(Action::activationCode, t.activationCode(), true);
    add(Action::addons, t.addons(), item.isAllowed(AllowedActionENUM::addon));
    add(Action::note, t.note(), true);
    add(Action::remove, t.remove(), state.orderItemCanDelete(item), true);
}

QList<SaleOrderLineDialog::Action> SaleOrderLineDialog::actions() const {
    QList<Action> out;
    for (const auto &[action, button] : buttons_) out << action;
    return out;
}

GlobalButtonBody *SaleOrderLineDialog::button(Action action) const {
    for (const auto &[a, b] : buttons_)
        if (a == action) return b;
    return nullptr;
}

void SaleOrderLineDialog::press(Action action) {
    // The popover goes first, so a failing action leaves none behind.
    QPointer<QWidget> screen = context_;
    const OrderLine line = line_;
    if (Route *route = Route::of(this)) route->dismiss();
    if (!screen) return;
    QWidget *from = screen;
    const OrderItem item = line.orderItem;
    switch (action) {
    case Action::showProduct:
        startUnawaited(showProduct(from, item), from);
        break;
    case Action::quantity:
        startUnawaited(OrderItemChangeQuantityTouchDialog::open(from, line), from);
        break;
    case Action::price:
        startUnawaited(OrderItemChangePriceDialog::open(from, item), from);
        break;
    case Action::discount:
        startUnawaited(SaleDiscountDialog::open(from, item), from);
        break;
    case Action::itemFlow:
        startUnawaited(onOpenChangeDeliveryDialog(from, item), from);
        break;
    case Action::activationCode:
        startUnawaited(onRequestDigitalProductActivationCode(from, item), from);
        break;
    case Action::addons:
        startUnawaited(onAddAddons(from, item), from);
        break;
    case Action::note:
        startUnawaited(onOpenOrderItemNoteDialog(from, item), from);
        break;
    case Action::remove:
        if (AppScope *scope = AppScope::of(from)) startUnawaited(removeItem(&scope->saleCubit(), item), from);
        break;
    }
}

} // namespace palvik
