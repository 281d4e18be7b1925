// The order and purchase order pick-one dialogs.
#include "features/orders/order_selection_dialog.h"

#include "core/color_theme.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_order_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QSet>
#include <QVBoxLayout>
#include <memory>

namespace palvik {

namespace {

// A dialog of rows, the first focused; choosing a row pops the dialog with its index.
QCoro::Task<std::optional<int>> pickOne(QWidget *from, const QString &title, std::optional<int> width,
                                        int maxListHeight, const QList<QWidget *> &bodies, const QString &name) {
    QList<QWidget *> rows;
    for (int i = 0; i < bodies.size(); ++i) {
        // The tap finds its route through the row, which exists only after its arguments.
        auto row = std::make_shared<QPointer<GlobalListItem>>();
        GlobalListItemArgs args;
        args.child = bodies[i];
        args.autofocus = i == 0;
        args.onTap = [row, i] {
            if (*row)
                if (Route *route = Route::of(*row)) route->pop(i);
        };
        *row = new GlobalListItem(std::move(args));
        rows << *row;
    }
    auto *list = new GlobalKeyboardTraversalListWidget(
        rows, {.gap = 2, .mainAxisSize = GlobalKeyboardTraversalListConfig::MainAxisSize::min,
               .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch});
    auto *scroll = new GlobalSingleChildScrollViewWidget(list);
    scroll->setMaximumHeight(maxListHeight);
    GlobalDialogArgs args;
    args.title = title;
    args.width = width;
    args.child = scroll;
    co_return co_await GlobalDialog::open<int>(from, new GlobalDialog(std::move(args)), name);
}

} // namespace

QCoro::Task<std::optional<Order>> OrderSelectionDialog::open(QWidget *from, QList<Order> orders, QString title) {
    QList<QWidget *> bodies;
    for (const Order &order : orders)
        bodies << new GlobalListItemBodyOrderWidget(
            order, {.showState = true, .showType = true, .showStore = true, .showTotal = true, .showCustomer = true});
    const std::optional<int> chosen =
        co_await pickOne(from, title, width, maxListHeight, bodies, QStringLiteral("OrderSelectionDialog"));
    if (!chosen || *chosen < 0 || *chosen >= orders.size()) co_return std::nullopt;
    co_return orders.at(*chosen);
}

std::optional<SalesReservationPurchaseOrder>
OrderPurchaseOrderSelectionDialog::purchaseOrderReservationForOrderItem(const OrderItem &item) {
    if (item.quantityReserved == 0) return std::nullopt;
    const bool onPurchaseOrder = item.reservationType == SalesReservationTypeENUM::purchaseorder ||
                                 item.reservationType == SalesReservationTypeENUM::purchaseOrderConfirmed ||
                                 item.isReceivedFromAPurchaseOrder();
    if (!onPurchaseOrder) return std::nullopt;
    const std::optional<SalesReservationPurchaseOrder> &purchaseOrder = item.reservationDetails.purchaseOrder;
    if (!purchaseOrder || purchaseOrder->purchaseOrderNumber.isEmpty()) return std::nullopt;
    return purchaseOrder;
}

QList<PurchaseOrderSelectionEntry> OrderPurchaseOrderSelectionDialog::purchaseOrderReservations(const Order &order) {
    QList<PurchaseOrderSelectionEntry> entries;
    for (const OrderItem &item : order.items) {
        const auto reservation = purchaseOrderReservationForOrderItem(item);
        if (!reservation) continue;
        auto it = std::find_if(entries.begin(), entries.end(), [&](const PurchaseOrderSelectionEntry &e) {
            return e.purchaseOrder.purchaseOrderUid == reservation->purchaseOrderUid;
        });
        if (it == entries.end()) {
            entries << PurchaseOrderSelectionEntry{*reservation, {item}};
        } else {
            it->items << item;
        }
    }
    return entries;
}

QString OrderPurchaseOrderSelectionDialog::formatPurchaseOrderItemNames(const PurchaseOrderSelectionEntry &entry) {
    QStringList names;
    for (const OrderItem &item : entry.items)
        if (!names.contains(item.name)) names << item.name;
    return names.join(QStringLiteral(", "));
}

bool OrderPurchaseOrderSelectionDialog::hasAvailablePurchaseOrders(const Order &order) {
    return std::any_of(order.items.cbegin(), order.items.cend(),
                       [](const OrderItem &item) { return purchaseOrderReservationForOrderItem(item).has_value(); });
}

QCoro::Task<std::optional<SalesReservationPurchaseOrder>> OrderPurchaseOrderSelectionDialog::open(QWidget *from,
                                                                                                Order order) {
    const QList<PurchaseOrderSelectionEntry> entries = purchaseOrderReservations(order);
    if (entries.isEmpty()) co_return std::nullopt;
    if (entries.size() == 1) co_return entries.first().purchaseOrder;
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    QList<QWidget *> bodies;
    for (const PurchaseOrderSelectionEntry &entry : entries) {
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        RichTextBuilder title{.style = text.bodyMedium};
        title.spans << SimpleRichTextX::normal(t.purchaseOrder())
                    << SimpleRichTextX::semiBold(entry.purchaseOrder.purchaseOrderNumber);
        column->addWidget(title.build());
        const QString names = formatPurchaseOrderItemNames(entry);
        if (!names.isEmpty()) {
            auto *namesLabel = new GlobalElidedLabel(names, 2);
            applyTextStyle(namesLabel, text.bodySmall.withColor(currentColorTheme().secondaryText));
            column->addWidget(namesLabel);
        }
        bodies << body;
    }
    const std::optional<int> chosen = co_await pickOne(from, t.purchases(), std::nullopt, maxListHeight, bodies,
                                                       QStringLiteral("OrderPurchaseOrderSelectionDialog"));
    if (!chosen || *chosen < 0 || *chosen >= entries.size()) co_return std::nullopt;
    co_return entries.at(*chosen).purchaseOrder;
}

} // namespace palvik
