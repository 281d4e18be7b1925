// The order customer dialog's state holder.
#include "features/sale/features/customer/order_customer_edit_cubit.h"

#include "api/device_context.h"
#include "data/repository/accounting_repository.h"
#include "features/sale/sale_cubit.h"
#include "l10n/exception_message.h"

namespace palvik {

namespace {

OrderCustomerEditState startState(const SaleState &sale) {
    OrderCustomerEditState s;
    s.customer = sale.selectedCustomer.value_or(Customer{});
    s.customerContact = sale.selectedCustomerContact;
    if (sale.order.data) {
        s.initialCustomerAddress = AddressFormData::fromOrderAddress(sale.order.data->customerAddress);
        s.customerAddress = s.initialCustomerAddress;
        s.invoiceAddress = AddressFormData::fromInvoiceAddress(sale.order.data->invoiceAddress);
    }
    return s;
}

} // namespace

OrderCustomerEditCubit::OrderCustomerEditCubit(SaleCubit &sale, AccountingRepository &accounting, QObject *parent)
    : Cubit<OrderCustomerEditState>(startState(sale.state()), parent), sale_(&sale), accounting_(accounting),
      order_(sale.state().order.data.value_or(Order{})) {
    fetch_ = fetchAccountingConfig();
    saleSubscription_ = sale.listen(this, [this](const SaleState &, const SaleState &current) {
        if (isClosed()) return;
        if (current.selectedCustomer) onCustomerUpdated(*current.selectedCustomer);
        if (current.orderAddressesUpdateState.status == AsyncStatus::complete && current.order.data)
            onCustomerAddressChanged(AddressFormData::fromOrderAddress(current.order.data->customerAddress));
    });
}

OrderCustomerEditCubit::~OrderCustomerEditCubit() { closeHolder(); }

void OrderCustomerEditCubit::closeHolder() {
    if (sale_ && saleSubscription_) sale_->unlisten(saleSubscription_);
    saleSubscription_ = 0;
    close();
}

QCoro::Task<> OrderCustomerEditCubit::fetchAccountingConfig() {
    QPointer self(this);
    OrderCustomerEditState reading = state();
    reading.accountingConfig = AsyncData<AccountingConfigs>::inProgress();
    emit(std::move(reading));
    const QString customerUid = state().customer.customerUid;
    const QString storeUid = order_.storeUid;
    AsyncData<AccountingConfigs> outcome;
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        outcome = AsyncData<AccountingConfigs>::complete(
            co_await accounting_.getAccountingConfigCustomer(customerUid, storeUid, tenantUid));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (failure) outcome = AsyncData<AccountingConfigs>::failed(exceptionMessage(failure));
    OrderCustomerEditState done = state();
    done.accountingConfig = std::move(outcome);
    emit(std::move(done));
}

bool OrderCustomerEditCubit::isCustomerContactChanged(const OrderCustomerEditState &s) const {
    const QString chosen = s.customerContact ? s.customerContact->customerContactUid : QString();
    return chosen != order_.customerContact.customerContactUid;
}

bool OrderCustomerEditCubit::isAddressesChanged(const OrderCustomerEditState &s) const {
    return !s.customerAddress.isEqualTo(AddressFormData::fromOrderAddress(order_.customerAddress)) ||
           !s.invoiceAddress.isEqualTo(AddressFormData::fromInvoiceAddress(order_.invoiceAddress));
}

void OrderCustomerEditCubit::emitWithHasChanges(OrderCustomerEditState s) {
    s.hasChanges = isCustomerContactChanged(s) || isAddressesChanged(s);
    emit(std::move(s));
}

void OrderCustomerEditCubit::onCustomerUpdated(Customer customer) {
    OrderCustomerEditState s = state();
    s.customer = std::move(customer);
    emit(std::move(s));
}

void OrderCustomerEditCubit::onCustomerContactChanged(std::optional<CustomerContact> contact) {
    OrderCustomerEditState s = state();
    s.customerContact = std::move(contact);
    emitWithHasChanges(std::move(s));
}

void OrderCustomerEditCubit::onCustomerAddressChanged(AddressFormData address, bool hasManualChanges) {
    OrderCustomerEditState s = state();
    s.customerAddress = std::move(address);
    if (hasManualChanges) {
        emitWithHasChanges(std::move(s));
        return;
    }
    s.hasChanges = false;
    emit(std::move(s));
}

void OrderCustomerEditCubit::onInvoiceAddressChanged(AddressFormData address) {
    OrderCustomerEditState s = state();
    s.invoiceAddress = std::move(address);
    emitWithHasChanges(std::move(s));
}

} // namespace palvik
