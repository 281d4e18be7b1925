// The orders area's services.
#include "features/orders/order_services_impl.h"

#include "api/device_context.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/device_manager.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "data/repository/repositories.h"
#include "features/orders/order_credit/order_credit_dialog.h"
#include "features/orders/order_deliver/order_deliver_dialog.h"
#include "features/orders/order_delivery/order_delivery_cubit.h"
#include "features/orders/order_details_open/order_details_open_dialog.h"
#include "features/orders/order_receipt_copy/order_receipt_copy_cubit.h"
#include "features/orders/order_receipt_copy/order_receipt_print_order_view.h"
#include "features/orders/order_receipt_copy/order_receipt_send_receipt_to_email_view.h"
#include "features/orders/order_details_open/order_receipts_dialog.h"
#include "l10n/app_localizations.h"
#include "features/orders/search/order_search_filter_dialog.h"
#include "features/orders/search/order_search_view.h"
#include "features/orders/receipt_details/receipt_details_dialog.h"
#include "features/orders/ui_functions/ready_made_order_searches.h"

#include <QPointer>

namespace palvik {

OrderServicesImpl::~OrderServicesImpl() {
    if (OrderServices::current() == this) OrderServices::install(nullptr);
}

QCoro::Task<std::optional<bool>> OrderServicesImpl::onOpenOrderDetailsDialog(QWidget *from, Order order,
                                                                             OrderDetailsOpenOptions options) {
    return OrderDetailsOpenDialog::open(from, std::move(order), std::move(options));
}

QWidget *OrderServicesImpl::createSoldNotDeliveredOrderSearchView(QWidget *parent) {
    OrderSearchViewArgs args;
    args.filter = OrderSearchFilter::soldNotDelivered({requireDeviceContext().storeUid()});
    args.sortBy = QStringLiteral("settledAt");
    args.onFilterPressed = [](QWidget *context) { OrderSearchFilterDialog::open(context); };
    args.onItemPressed = [](QWidget *context, Order order) -> QCoro::Task<> {
        QPointer<QWidget> ctx(context);
        const std::optional<bool> changed = co_await palvik::onOpenOrderDetailsDialog(context, std::move(order));
        if (!ctx || changed != true) co_return;
        for (QWidget *w = ctx; w; w = w->parentWidget())
            if (auto *view = qobject_cast<OrderSearchView *>(w)) co_return view->cubit()->onRefreshResults();
    };
    return new OrderSearchView(parent, std::move(args));
}

QCoro::Task<std::optional<Order>> OrderServicesImpl::onOpenOrderSearchParked(QWidget *from) {
    return palvik::onOpenOrderSearchParked(from);
}

QCoro::Task<std::optional<Order>> OrderServicesImpl::onOpenOrderSearchConfirmed(QWidget *from) {
    return palvik::onOpenOrderSearchConfirmed(from);
}

QCoro::Task<> OrderServicesImpl::onOpenOrderSearchSettled(QWidget *from, std::optional<QString> initialSearchText) {
    co_await palvik::onOpenOrderSearchSettled(from, std::move(initialSearchText));
}

QCoro::Task<> OrderServicesImpl::onOpenOrderSearchSoldNotDelivered(QWidget *from) {
    co_await palvik::onOpenOrderSearchSoldNotDelivered(from);
}

OrderDeliveryTileHandle OrderServicesImpl::createOrderDeliveryTile(OrderRepository &orderRepository,
                                                                   TimeslotRepository &timeslotRepository,
                                                                   OrderDeliveryTileArgs args) {
    return OrderDeliveryTileHandle(new OrderDeliveryCubit(orderRepository, timeslotRepository, std::move(args)));
}

QCoro::Task<std::optional<Order>> OrderServicesImpl::openOrderCreditDialog(QWidget *from, Order order) {
    return OrderCreditDialog::open(from, std::move(order));
}

QCoro::Task<std::optional<OrderReceiptsDialogResult>> OrderServicesImpl::openOrderReceiptsDialog(QWidget *from,
                                                                                                Order order) {
    return OrderReceiptsDialog::open(from, std::move(order));
}

QCoro::Task<std::optional<Order>> OrderServicesImpl::openOrderDeliverDialog(QWidget *from, Order order,
                                                                            std::optional<QString> deliveryUid) {
    return OrderDeliverDialog::open(from, std::move(order), std::move(deliveryUid));
}

QCoro::Task<> OrderServicesImpl::openOrderReceiptPrintOrderView(QWidget *from, Order order, QString printerUid,
                                                                OrderPrintTypeENUM type, std::optional<QString> receiptUid) {
    return OrderReceiptPrintOrderView::openAsDialog(from, std::move(order), std::move(printerUid), type,
                                                    std::move(receiptUid));
}

QCoro::Task<> OrderServicesImpl::openOrderReceiptSendToEmailView(QWidget *from, Order order, OrderEmailTypeENUM type,
                                                                 std::optional<QString> receiptUid) {
    return OrderReceiptSendReceiptToEmailView::openAsDialog(from, std::move(order), type, std::move(receiptUid));
}

namespace {
// A copy for one question or one print, on the repositories and device of the screen's scope.
std::unique_ptr<OrderReceiptCopyCubit> copyFor(QWidget *from, Order order, std::optional<QString> receiptUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope) return nullptr;
    Repositories &r = scope->repositories();
    return std::make_unique<OrderReceiptCopyCubit>(r.customerRepository(), std::move(order), r.orderRepository(),
                                                   r.receiptRepository(), std::move(receiptUid), std::nullopt,
                                                   scope->deviceManager());
}
} // namespace

bool OrderServicesImpl::showPrintReceiptButton(QWidget *from, const Order &order, std::optional<QString> receiptUid) {
    const auto copy = copyFor(from, order, std::move(receiptUid));
    return copy && copy->state().showPrintReceiptButton();
}

bool OrderServicesImpl::showPrintGiftcardButton(QWidget *from, const Order &order) {
    const auto copy = copyFor(from, order, std::nullopt);
    return copy && copy->state().showPrintGiftcardButton();
}

QCoro::Task<bool> OrderServicesImpl::printOrderAsPdf(QWidget *from, Order order, std::optional<QString> receiptUid,
                                                     bool ignoreReceiptScope) {
    std::unique_ptr<OrderReceiptCopyCubit> copy = copyFor(from, std::move(order), std::move(receiptUid));
    if (!copy) co_return false;
    QPointer<QWidget> view(from);
    {
        LoadingOverlayScope overlay(from);
        co_await copy->onPrintOrderAsPdf(from, ignoreReceiptScope);
    }
    const AsyncState<> result = copy->state().printAsPdfState;
    if (result.isError() && view) {
        const QString text = result.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    }
    co_return result.isComplete();
}

QCoro::Task<std::optional<ReceiptDetailsDialogResult>>
OrderServicesImpl::openReceiptDetailsDialog(QWidget *from, ReceiptDetailsDialogArgs args) {
    return ReceiptDetailsDialog::open(from, std::move(args));
}

} // namespace palvik
