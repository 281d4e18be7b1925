// The sale state holder's handlers of the order as a whole: customer and contact, addresses,
// the customer's address as delivery address, notes, handlings, and the reads and services of
// the order (deliveries, additional notes, payment methods, add-ons, loyalty points, a product,
// e-mail and PDF).
#include "api/device_context.h"
#include "app/device_manager.h"
#include "core/ui/orders/order_additional_data.h"
#include "core/ui/global_pdf_viewer/pdf_print_service.h"
#include "data/models/order/order_create.h"
#include "data/models/order_delivery/order_delivery_create.h"
#include "data/models/order_handling/order_handling.h"
#include "data/repository/customer_contact_repository.h"
#include "data/repository/customer_repository.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/handling_repository.h"
#include "data/repository/order_handling_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/product_repository.h"
#include "features/address/address_form_data.h"
#include "features/sale/sale_cubit.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

// The error's own description, for the print status.
QString descriptionOf(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}

} // namespace

// One write of the open order's head: the order answered goes into the sale, the outcome into
// the status.
template <typename Status>
QCoro::Task<> SaleCubit::writeOrderHead(OrderCreate change, Status SaleState::*status) {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    SaleState working = state().next();
    working.*status = Status::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        Order answer = co_await orderRepository_.updateOrder(change, open.orderUid, open.storeUid,
                                                             requireDeviceContext().tenantUid());
        if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
        SaleState done = state().next();
        done.order = AsyncData<Order>::complete(std::move(answer));
        done.*status = Status::complete();
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
    SaleState failed = state().next();
    failed.*status = Status::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

// Customer and contact.

QCoro::Task<bool> SaleCubit::onCustomerAdded(Customer customer) {
    QPointer self(this);
    std::optional<Order> order = state().hasOpenOrder() ? state().order.data : std::nullopt;
    if (!order) {
        order = co_await internalCreateOrder();
        if (!self) co_return false;
    }
    const bool added = co_await internalAddCustomerToOrder(std::move(customer), std::move(order));
    if (!self) co_return added;
    co_await onFetchCustomerLoyaltyPoints();
    co_return added;
}

QCoro::Task<bool> SaleCubit::internalAddCustomerToOrder(Customer customer, std::optional<Order> order) {
    QPointer self(this);
    if (!order) order = state().order.data;
    if (!order) co_return false;
    // A freshly created order is not in the sale yet; it enters with the write's outcome.
    const bool wasOpen = state().getIsThisOrderOpen(order->orderUid);
    SaleState working = state().next();
    working.customerAddState = AsyncState<>::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        OrderCreate change;
        change.customerUid = customer.customerUid;
        change.customerContactUid = QString();
        change.customerAddress = customer.toOrderAddressCreate();
        Order answer = co_await orderRepository_.updateOrder(change, order->orderUid, order->storeUid,
                                                             requireDeviceContext().tenantUid());
        if (!self) co_return false;
        if (wasOpen && !state().getIsThisOrderOpen(order->orderUid)) co_return false;
        SaleState done = state().next();
        done.order = AsyncData<Order>::complete(std::move(answer));
        done.selectedCustomer = std::move(customer);
        done.selectedCustomerContact.reset();
        done.customerAddState = AsyncState<>::complete();
        emit(std::move(done));
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return false;
    if (wasOpen && !state().getIsThisOrderOpen(order->orderUid)) co_return false;
    SaleState failed = state().next();
    // The order made for this customer stays in the sale rather than being left behind.
    if (!wasOpen) failed.order = AsyncData<Order>::complete(std::move(*order));
    failed.customerAddState = AsyncState<>::failed(exceptionMessage(failure));
    emit(std::move(failed));
    co_return false;
}

QCoro::Task<> SaleCubit::onCustomerUpdated(Customer customer) {
    SaleState s = state().next();
    s.selectedCustomer = std::move(customer);
    emit(std::move(s));
    co_await onFetchCustomerLoyaltyPoints();
}

QCoro::Task<> SaleCubit::onCustomerRemoved() {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    SaleState working = state().next();
    working.customerRemoveState = AsyncState<>::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        OrderCreate change;
        change.customerUid = QString();
        change.customerAddress = OrderAddressCreate::empty();
        change.invoiceAddress = OrderAddressCreate::empty();
        Order answer = co_await orderRepository_.updateOrder(change, open.orderUid, open.storeUid,
                                                             requireDeviceContext().tenantUid());
        if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
        SaleState done = state().next();
        // The contact stays only while the order still names it.
        if (!answer.hasCustomerContact()) done.selectedCustomerContact.reset();
        done.order = AsyncData<Order>::complete(std::move(answer));
        done.selectedCustomer.reset();
        done.customerLoyaltyPoints = {};
        done.customerRemoveState = AsyncState<>::complete();
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
    SaleState failed = state().next();
    failed.customerRemoveState = AsyncState<>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

QCoro::Task<> SaleCubit::onCustomerContactAdded(CustomerContact contact) {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    SaleState working = state().next();
    working.customerContactAddState = AsyncState<>::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        OrderCreate change;
        change.customerContactUid = contact.customerContactUid;
        Order answer = co_await orderRepository_.updateOrder(change, open.orderUid, open.storeUid, tenantUid);
        if (!self) co_return;
        Customer customer = co_await customerRepository_.getCustomer(open.customerUid, tenantUid);
        if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
        SaleState done = state().next();
        done.order = AsyncData<Order>::complete(std::move(answer));
        done.selectedCustomerContact = std::move(contact);
        done.selectedCustomer = std::move(customer);
        done.customerContactAddState = AsyncState<>::complete();
        emit(std::move(done));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
    if (!failure) {
        co_await onFetchCustomerLoyaltyPoints();
        co_return;
    }
    SaleState failed = state().next();
    failed.customerContactAddState = AsyncState<>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

QCoro::Task<> SaleCubit::onCustomerContactRemoved() {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    SaleState working = state().next();
    working.customerContactRemoveState = AsyncState<>::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        OrderCreate change;
        change.customerContactUid = QString();
        Order answer = co_await orderRepository_.updateOrder(change, open.orderUid, open.storeUid,
                                                             requireDeviceContext().tenantUid());
        if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
        SaleState done = state().next();
        done.order = AsyncData<Order>::complete(std::move(answer));
        done.selectedCustomerContact.reset();
        done.customerContactRemoveState = AsyncState<>::complete();
        emit(std::move(done));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
    if (!failure) {
        co_await onFetchCustomerLoyaltyPoints();
        co_return;
    }
    SaleState failed = state().next();
    failed.customerContactRemoveState = AsyncState<>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

QCoro::Task<std::optional<Customer>> SaleCubit::onFindCustomerExactMatch(QString text) {
    CustomerSearchOptions options;
    options.pageNumber = 1;
    options.pageSize = 1;
    const CustomerListResponse found =
        co_await customerRepository_.searchCustomers(true, text, requireDeviceContext().tenantUid(), options);
    if (found.items.isEmpty()) co_return std::nullopt;
    co_return found.items.first();
}

QCoro::Task<> SaleCubit::onFetchCustomerLoyaltyPoints() {
    QPointer self(this);
    const SaleState &now = state();
    const bool wanted = now.hasOpenOrder() && now.selectedCustomer && !now.selectedCustomer->loyaltyId.isEmpty() &&
                        now.order.data->allowedActions.contains(AllowedOrderActionENUM::loyaltyPoints);
    if (!wanted) {
        SaleState s = state().next();
        s.customerLoyaltyPoints = {};
        emit(std::move(s));
        co_return;
    }
    if (now.customerLoyaltyPoints.isInProgress()) co_return;
    const QString customerUid = now.selectedCustomer->customerUid;
    SaleState reading = state().next();
    reading.customerLoyaltyPoints = AsyncData<CustomerLoyaltyPoints>::inProgress();
    emit(std::move(reading));
    AsyncData<CustomerLoyaltyPoints> outcome;
    std::exception_ptr failure;
    try {
        outcome = AsyncData<CustomerLoyaltyPoints>::complete(
            co_await customerRepository_.getCustomerLoyaltyPoints(customerUid, requireDeviceContext().tenantUid()));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) outcome = AsyncData<CustomerLoyaltyPoints>::failed(exceptionMessage(failure));
    SaleState done = state().next();
    done.customerLoyaltyPoints = std::move(outcome);
    emit(std::move(done));
}

// Addresses and notes.

QCoro::Task<> SaleCubit::onOrderAddressesChanged(AddressFormData address, std::optional<AddressFormData> invoiceAddress) {
    QPointer self(this);
    Order order;
    if (state().hasOpenOrder()) {
        order = *state().order.data;
        const bool sameAddress = address.isEqualTo(AddressFormData::fromOrderAddress(order.customerAddress));
        const bool sameInvoice =
            !invoiceAddress || invoiceAddress->isEqualTo(AddressFormData::fromInvoiceAddress(order.invoiceAddress));
        if (sameAddress && sameInvoice) co_return;
    } else {
        order = co_await internalCreateOrder();
        if (!self) co_return;
    }
    SaleState working = state().next();
    working.order = AsyncData<Order>::complete(order);
    working.orderAddressesUpdateState = AsyncState<>::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        OrderCreate change;
        change.customerAddress = address.toOrderAddressCreate();
        if (invoiceAddress) change.invoiceAddress = invoiceAddress->toOrderAddressCreate();
        Order answer = co_await orderRepository_.updateOrder(change, order.orderUid, order.storeUid,
                                                             requireDeviceContext().tenantUid());
        if (!self || !state().getIsThisOrderOpen(order.orderUid)) co_return;
        SaleState done = state().next();
        done.orderAddressesUpdateState = AsyncState<>::complete();
        done.order = AsyncData<Order>::complete(std::move(answer));
        emit(std::move(done));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !state().getIsThisOrderOpen(order.orderUid)) co_return;
    if (!failure) {
        co_await onFetchCustomerLoyaltyPoints();
        co_return;
    }
    SaleState failed = state().next();
    failed.orderAddressesUpdateState = AsyncState<>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

QCoro::Task<> SaleCubit::onSetCustomerAddressAsDeliveryAddress(QList<QString> deliveryUids) {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    SaleState working = state().next();
    working.setCustomerAddressAsDeliveryAddressState = AsyncState<>::inProgress();
    emit(std::move(working));
    bool wroteAny = false;
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        OrderDeliveryShippingRequest shipping;
        shipping.deliveryAddress = OrderDeliveryAddress::fromOrderAddress(open.customerAddress);
        OrderDeliveryUpdate update;
        update.shipping = shipping;
        for (const QString &uid : deliveryUids) {
            co_await orderRepository_.updateOrderDelivery(update, uid, open.orderUid, open.storeUid, tenantUid);
            if (!self) co_return;
            wroteAny = true;
        }
        QList<OrderDeliveryWithDetails> deliveries = co_await internalGetDeliveries(open.orderUid, open.storeUid);
        if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
        SaleState done = state().next();
        done.deliveries = AsyncData<QList<OrderDeliveryWithDetails>>::complete(std::move(deliveries));
        done.setCustomerAddressAsDeliveryAddressState = AsyncState<>::complete();
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
    // Deliveries written before the failure stay written: show them as they now are.
    if (wroteAny) {
        std::optional<QList<OrderDeliveryWithDetails>> fresh;
        try {
            fresh = co_await internalGetDeliveries(open.orderUid, open.storeUid);
        } catch (...) {
        }
        if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
        if (fresh) {
            SaleState reread = state().next();
            reread.deliveries = AsyncData<QList<OrderDeliveryWithDetails>>::complete(std::move(*fresh));
            emit(std::move(reread));
        }
    }
    SaleState failed = state().next();
    failed.setCustomerAddressAsDeliveryAddressState = AsyncState<>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

QCoro::Task<> SaleCubit::onOrderNoteUpdated(std::optional<QString> internalNote, std::optional<QString> note) {
    if (!internalNote && !note) co_return;
    OrderCreate change;
    change.internalNote = std::move(internalNote);
    change.note = std::move(note);
    co_await writeOrderHead(std::move(change), &SaleState::orderNoteUpdateState);
}

// Reads of the order.

QCoro::Task<QList<OrderDeliveryWithDetails>> SaleCubit::internalGetDeliveries(QString orderUid, QString storeUid) {
    co_return co_await fetchDeliveriesWithDetails(deliveryRepository_, std::move(orderUid), std::move(storeUid),
                                                  orderRepository_);
}

QCoro::Task<> SaleCubit::internalDeleteDelivery(QString deliveryUid) {
    if (deliveryUid.isEmpty() || !state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    co_await orderRepository_.deleteOrderDelivery(deliveryUid, open.orderUid, open.storeUid,
                                                  requireDeviceContext().tenantUid());
}

QCoro::Task<QList<OrderAdditionalNote>> SaleCubit::internalGetAdditionalNotes(QString orderUid, QString storeUid) {
    const OrderAdditionalNotesListResponse notes =
        co_await orderRepository_.listOrderAdditionalNotes(orderUid, storeUid, requireDeviceContext().tenantUid());
    co_return notes.items;
}

QCoro::Task<> SaleCubit::onGetPaymentMethods() {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    SaleState reading = state().next();
    reading.paymentMethods = AsyncData<QList<OrderPaymentMethod>>::inProgress();
    emit(std::move(reading));
    AsyncData<QList<OrderPaymentMethod>> outcome;
    std::exception_ptr failure;
    try {
        const OrderPaymentMethodListResponse methods = co_await orderRepository_.listAvailablePaymentMethodsForOrder(
            open.orderUid, open.storeUid, requireDeviceContext().tenantUid());
        outcome = AsyncData<QList<OrderPaymentMethod>>::complete(methods.items);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
    if (failure) outcome = AsyncData<QList<OrderPaymentMethod>>::failed(exceptionMessage(failure));
    SaleState done = state().next();
    done.paymentMethods = std::move(outcome);
    emit(std::move(done));
}

QCoro::Task<> SaleCubit::onFetchHandlings() {
    QPointer self(this);
    // Read once per run; a read in flight is not started again.
    if (state().handlings.data || state().handlings.isInProgress()) co_return;
    SaleState reading = state().next();
    reading.handlings = AsyncData<QList<Handling>>::inProgress();
    emit(std::move(reading));
    AsyncData<QList<Handling>> outcome;
    std::exception_ptr failure;
    try {
        const HandlingListResponse handlings = co_await handlingRepository_.listHandlings(requireDeviceContext().tenantUid());
        outcome = AsyncData<QList<Handling>>::complete(handlings.items);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) outcome = AsyncData<QList<Handling>>::failed(exceptionMessage(failure));
    SaleState done = state().next();
    done.handlings = std::move(outcome);
    emit(std::move(done));
}

QCoro::Task<> SaleCubit::internalDeleteAllOrderHandlings(QList<OrderHandling> orderHandlings) {
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    const QString tenantUid = requireDeviceContext().tenantUid();
    for (const OrderHandling &h : orderHandlings)
        co_await orderHandlingRepository_.deleteOrderHandling(h.orderHandlingUid, open.orderUid, open.storeUid,
                                                              tenantUid);
}

QCoro::Task<> SaleCubit::internalCreateOrderHandling(QString handlingUid) {
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    // Named first: g++ 12 destroys an aggregate built inside a co_await expression twice.
    const OrderHandlingCreate create{handlingUid};
    co_await orderHandlingRepository_.createOrderHandling(create, open.orderUid, open.storeUid,
                                                          requireDeviceContext().tenantUid());
}

QCoro::Task<> SaleCubit::onUpdateHandlingOnOrder(std::optional<Handling> handling) {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    SaleState working = state().next();
    working.orderHandlingUpdateState = AsyncState<>::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        if (!handling) {
            co_await internalDeleteAllOrderHandlings(open.orderhandlings);
        } else {
            QList<OrderHandling> others;
            bool hasIt = false;
            for (const OrderHandling &h : open.orderhandlings) {
                if (h.handlingUid == handling->handlingUid) hasIt = true;
                else others << h;
            }
            co_await internalDeleteAllOrderHandlings(others);
            if (!self) co_return;
            if (!hasIt) co_await internalCreateOrderHandling(handling->handlingUid);
        }
        if (!self) co_return;
        Order fresh = co_await internalGetOrder(open.orderUid, open.storeUid);
        if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
        SaleState done = state().next();
        done.order = AsyncData<Order>::complete(std::move(fresh));
        done.orderHandlingUpdateState = AsyncState<>::complete();
        emit(std::move(done));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !state().getIsThisOrderOpen(open.orderUid)) co_return;
    if (!failure) {
        co_await onFetchCustomerLoyaltyPoints();
        co_return;
    }
    SaleState failed = state().next();
    failed.orderHandlingUpdateState = AsyncState<>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

QCoro::Task<QList<OrderItemAddon>> SaleCubit::onFetchAddons(QString orderItemUid) {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return {};
    const Order open = *state().order.data;
    SaleState reading = state().next();
    reading.orderItemAddonsFetchState = AsyncState<>::inProgress();
    emit(std::move(reading));
    QList<OrderItemAddon> addons;
    std::exception_ptr failure;
    try {
        addons = co_await orderRepository_.listOrderItemAddOns(orderItemUid, open.orderUid, open.storeUid,
                                                               requireDeviceContext().tenantUid());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return {};
    SaleState done = state().next();
    done.orderItemAddonsFetchState =
        failure ? AsyncState<>::failed(exceptionMessage(failure)) : AsyncState<>::complete();
    emit(std::move(done));
    co_return failure ? QList<OrderItemAddon>{} : addons;
}

QCoro::Task<std::optional<OrderItemAddon>> SaleCubit::onFetchAddonByProductUid(ProductLinkTypeENUM productLinkType,
                                                                               QString orderItemUid,
                                                                               QString productUid) {
    if (!state().hasOpenOrder()) co_return std::nullopt;
    const Order open = *state().order.data;
    const QList<OrderItemAddon> addons = co_await orderRepository_.listOrderItemAddOns(
        orderItemUid, open.orderUid, open.storeUid, requireDeviceContext().tenantUid(), productLinkType);
    for (const OrderItemAddon &a : addons)
        if (a.productUid == productUid) co_return a;
    co_return std::nullopt;
}

QCoro::Task<StoreProduct> SaleCubit::onFetchProductByUid(QString productUid) {
    DeviceContext &device = requireDeviceContext();
    co_return co_await productRepository_.getProductForStore(productUid, device.storeUid(), device.tenantUid());
}

QCoro::Task<> SaleCubit::onSendReceiptToEmail(QString email) {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    SaleState sending = state().next();
    sending.orderSendToEmailState = AsyncState<QString>::inProgress();
    emit(std::move(sending));
    std::exception_ptr failure;
    try {
        co_await orderRepository_.sendOrderReceipt(email, open.orderUid, OrderEmailTypeENUM::receipt, open.storeUid,
                                                   requireDeviceContext().tenantUid());
        if (!self) co_return;
        const AppLocalizations &l10n = AppLocalizations::current();
        const QString text = open.type == OrderTypeENUM::order
                                 ? l10n.orderSentToEmailSuccessBannerText(open.orderNumber, email)
                                 : l10n.offerSentToEmailSuccessBannerText(open.orderNumber, email);
        SaleState done = state().next();
        done.orderSendToEmailState = AsyncState<QString>::complete(text);
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    SaleState failed = state().next();
    failed.orderSendToEmailState = AsyncState<QString>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

QCoro::Task<> SaleCubit::onPrintOrderAsPdf() {
    QPointer self(this);
    if (!state().hasOpenOrder()) co_return;
    const Order open = *state().order.data;
    SaleState printing = state().next();
    printing.printOrderAsPdfState = AsyncState<>::inProgress();
    emit(std::move(printing));
    AsyncState<> outcome;
    std::exception_ptr failure;
    try {
        DeviceContext &device = requireDeviceContext();
        const Base64EncodedFile pdf =
            co_await orderRepository_.downloadOrderPdf(open.orderUid, device.storeUid(), device.tenantUid());
        if (!self) co_return;
        const QByteArray bytes = QByteArray::fromBase64(pdf.content.toLatin1());
        const bool printed = co_await PdfPrintService::current().printPdf(
            nullptr, bytes, AppLocalizations::current().downloadFileNameOrderPdf(open.orderNumber));
        outcome = printed ? AsyncState<>::complete() : AsyncState<>::idle();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) outcome = AsyncState<>::failed(descriptionOf(failure));
    SaleState done = state().next();
    done.printOrderAsPdfState = std::move(outcome);
    emit(std::move(done));
}

} // namespace palvik
