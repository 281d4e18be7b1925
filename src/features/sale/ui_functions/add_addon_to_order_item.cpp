// An insurance or an accessory or service put on a sale line.
#include "features/sale/ui_functions/add_addon_to_order_item.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "data/models/order/order_item_link.h"
#include "data/models/order/order_product_line_property.h"
#include "features/sale/features/orderitem_addon/order_item_addons_dialog.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/ui_functions/open_sale_dialogs.h"
#include "features/sale/ui_functions/open_product_serialnumber_input_dialog.h"
#include "features/sale/widgets/order_item_reference_dialog.h"

#include <QPointer>

namespace palvik {

namespace {

// None when the rule's dialog was closed; an empty list without a rule.
QCoro::Task<std::optional<QList<OrderProductLineProperty>>> addonProperties(QWidget *from, OrderItemAddon addon) {
    if (!isOrderItemReferenceRule(addon.orderItemReference))
        co_return QList<OrderProductLineProperty>{};
    const std::optional<OrderItemReferenceResult> entered =
        co_await OrderItemReferenceDialog::open(from, addon.orderItemReference, addon.name);
    if (!entered) co_return std::nullopt;
    co_return QList<OrderProductLineProperty>{{QStringLiteral("ORDERITEM_REFERENCE"), entered->text}};
}

qint64 wholeUnits(const OrderItem &line) { return line.quantityOrdered / 100; }

// An add-on that came back without a price gets one at once.
QCoro::Task<> promptForZeroPriceIfNeeded(QPointer<QWidget> screen) {
    if (!screen) co_return;
    AppScope *scope = AppScope::of(screen);
    if (!scope) co_return;
    const auto &added = scope->saleCubit().state().productAddState;
    if (added.status != AsyncStatus::complete || !added.data || added.data->orderItem.itemPrice != 0) co_return;
    co_await openOrderItemChangePriceDialog(screen, added.data->orderItem);
}

} // namespace

QCoro::Task<> onAddInsuranceAddon(QWidget *from, OrderItemAddon insurance, OrderItem line) {
    QPointer<QWidget> screen(from);
    const std::optional<QList<OrderProductLineProperty>> properties = co_await addonProperties(screen, insurance);
    if (!properties || !screen) co_return;
    AppScope *scope = AppScope::of(screen);
    if (!scope) co_return;
    co_await scope->saleCubit().onProductInsuranceAdded(std::move(insurance), line.orderItemUid, *properties,
                                                        wholeUnits(line));
    co_await promptForZeroPriceIfNeeded(screen);
}

QCoro::Task<> onAddAccessoryOrServiceAddon(QWidget *from, OrderItemAddon addon, OrderItem line) {
    QPointer<QWidget> screen(from);
    std::optional<OrderItemLink> link;
    if (addon.productLinkType == ProductLinkTypeENUM::service)
        link = OrderItemLink{OrderLinkTypeRequestENUM::service, line.orderItemUid};
    else if (addon.productLinkType == ProductLinkTypeENUM::freightService)
        link = OrderItemLink{OrderLinkTypeRequestENUM::freightService, line.orderItemUid};
    const std::optional<QList<OrderProductLineProperty>> properties = co_await addonProperties(screen, addon);
    if (!properties || !screen) co_return;
    bool reserveStock = line.isReserved();
    std::optional<QString> serialnumber;
    if (addon.serialNoRequired == SerialNoRequiredENUM::onSale ||
        addon.serialNoRequired == SerialNoRequiredENUM::onReceive) {
        const std::optional<SerialnumberInputDialogResult> serial = co_await onOpenProductSerialnumberInputDialog(
            screen, addon.serialNoRequired == SerialNoRequiredENUM::onReceive, addon.name, addon.productUid,
            line.quantityOrdered < 0 ? -1 : 1);
        if (!serial || !screen) co_return;
        reserveStock = serial->reserveStock.value_or(false);
        serialnumber = serial->serialnumber;
    }
    AppScope *scope = AppScope::of(screen);
    if (!scope) co_return;
    co_await scope->saleCubit().onProductAddonAdded(std::move(addon), link, *properties, wholeUnits(line),
                                                    reserveStock, serialnumber);
    co_await promptForZeroPriceIfNeeded(screen);
}

QCoro::Task<> onAddAddons(QWidget *from, OrderItem line) {
    QPointer<QWidget> screen(from);
    const std::optional<OrderItemAddonsDialogResult> chosen = co_await OrderItemAddonsDialog::open(from, line);
    if (!chosen || !screen) co_return;
    if (chosen->insurance) {
        co_await onAddInsuranceAddon(screen, *chosen->insurance, line);
        if (!screen) co_return;
    }
    for (const QList<OrderItemAddon> *group : {&chosen->accessories, &chosen->services})
        for (const OrderItemAddon &addon : *group) {
            co_await onAddAccessoryOrServiceAddon(screen, addon, line);
            if (!screen) co_return;
        }
}

} // namespace palvik
