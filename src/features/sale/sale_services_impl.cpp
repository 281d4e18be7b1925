// The sale services of the application.
#include "features/sale/sale_services_impl.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "features/sale/features/exchange_note/exchange_note_print_dialog.h"
#include "features/sale/features/offer/change_offer_to_order_dialog.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/ui_functions/create_order.h"
#include "features/sale/ui_functions/customer_actions.h"
#include "features/sale/ui_functions/order_note_dialogs.h"
#include "features/sale/ui_functions/park_or_confirm_order.h"
#include "l10n/exception_message.h"

namespace palvik {

SaleServicesImpl::SaleServicesImpl(AppScope &scope) : scope_(scope) {}

SaleServicesImpl::~SaleServicesImpl() {
    if (SaleServices::current() == this) SaleServices::install(nullptr);
}

Cubit<SaleState> &SaleServicesImpl::saleStateHolder() { return scope_.saleCubit(); }

// The payment that led here is done whatever this read gives: a failed read shows its banner and
// leaves the order as the sale shows it, rather than failing the payment's caller.
QCoro::Task<> SaleServicesImpl::onRefreshOrder() {
    std::exception_ptr failure;
    try {
        co_await scope_.saleCubit().onRefreshOrder();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) GlobalBanner::showErrorBannerIfBound(exceptionMessage(failure));
}

QCoro::Task<> SaleServicesImpl::onOrderSettled() {
    scope_.saleCubit().onOrderSettled();
    co_return;
}

QCoro::Task<> SaleServicesImpl::onOrderConfirmed() { co_await scope_.saleCubit().onOrderConfirmed(); }

QCoro::Task<> SaleServicesImpl::onParkOrConfirmOrder(QWidget *from) { co_await palvik::onParkOrConfirmOrder(from); }

QCoro::Task<> SaleServicesImpl::onOpenOrder(QWidget *from, Order order, std::optional<bool> forceReturnMode,
                                            bool skipPasswordConfirmation) {
    co_await palvik::onOpenOrder(from, std::move(order), forceReturnMode, skipPasswordConfirmation);
}

QCoro::Task<> SaleServicesImpl::onOrderDeleted() { co_await scope_.saleCubit().onOrderDeleted(); }
// The sale's state holder reports its own failures.
QCoro::Task<> SaleServicesImpl::onCustomerAdded(Customer customer) {
    co_await scope_.saleCubit().onCustomerAdded(std::move(customer));
}

QCoro::Task<> SaleServicesImpl::onCustomerContactAdded(CustomerContact contact) {
    co_await scope_.saleCubit().onCustomerContactAdded(std::move(contact));
}

QCoro::Task<> SaleServicesImpl::onSetCustomerAddressAsDeliveryAddress(QList<QString> deliveryUids) {
    co_await scope_.saleCubit().onSetCustomerAddressAsDeliveryAddress(std::move(deliveryUids));
}

QCoro::Task<> SaleServicesImpl::onAddCustomer(QWidget *from) { co_await palvik::onAddCustomer(from); }

// Empty items stand for the open order's.
QCoro::Task<std::optional<CustomerMissingDialogResultENUM>>
SaleServicesImpl::openCustomerRequirementsMissingInfoDialog(QWidget *from, QList<OrderItem> orderItems,
                                                            bool prePayment) {
    std::optional<QList<OrderItem>> items;
    if (!orderItems.isEmpty()) items = std::move(orderItems);
    co_return co_await palvik::openCustomerRequirementsMissingInfoDialog(from, std::move(items), prePayment);
}

QCoro::Task<bool> SaleServicesImpl::onCheckCustomerRequiredForCentralWarehouse(QWidget *from) {
    co_return co_await palvik::onCheckCustomerRequiredForCentralWarehouse(from);
}

QCoro::Task<bool> SaleServicesImpl::onRequestCustomerConsent(QWidget *from, Order order) {
    co_return co_await palvik::onRequestCustomerConsent(from, std::move(order));
}

QCoro::Task<> SaleServicesImpl::onOpenOrderItemEditSerialNumberDialog(QWidget *from, OrderItem item) {
    co_await palvik::onOpenOrderItemEditSerialNumberDialog(from, std::move(item));
}

QCoro::Task<> SaleServicesImpl::openExchangeNotePrintDialog(QWidget *from, Order order, QString printerUid,
                                                            QString receiptUid) {
    std::optional<QString> receipt;
    if (!receiptUid.isEmpty()) receipt = std::move(receiptUid);
    co_await ExchangeNotePrintDialog::open(from, std::move(order), std::move(printerUid), std::move(receipt));
}

QCoro::Task<std::optional<Order>> SaleServicesImpl::openChangeOfferToOrderDialog(QWidget *from, QString orderUid) {
    co_return co_await ChangeOfferToOrderDialog::open(from, std::move(orderUid));
}

} // namespace palvik
