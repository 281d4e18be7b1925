// The TWO invoice activation's request and its status reads.
#include "features/customers/contacts/two_invoice_extension_activation_cubit.h"

#include "api/device_context.h"
#include "data/repository/customer_contact_repository.h"
#include "features/sale/start_unawaited.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

TwoInvoiceExtensionActivationCubit::TwoInvoiceExtensionActivationCubit(CustomerContact contact, QString customerUid,
                                                                       CustomerContactRepository &repository,
                                                                       QObject *parent)
    : Cubit(TwoInvoiceExtensionActivationState{}, parent), contact_(std::move(contact)),
      customerUid_(std::move(customerUid)), repository_(repository) {
    connect(this, &CubitBase::closed, this, [this] { timer_.stop(); });
    init_ = SharedTask<void>(onInit());
}

QCoro::Task<> TwoInvoiceExtensionActivationCubit::onInit() {
    QPointer self(this);
    emit(TwoInvoiceExtensionActivationState{AsyncData<CustomerContact>::inProgress(), false});
    std::exception_ptr failure;
    try {
        const DeviceContext &device = requireDeviceContext();
        CustomerContactExtensionCreate request;
        request.storeUid = device.storeUid();
        auto send = repository_.createCustomerContactExtension(request, contact_.customerContactUid, customerUid_,
                                                               device.tenantUid());
        co_await std::move(send);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (failure) {
        TwoInvoiceExtensionActivationState failed = state();
        failed.activationState = AsyncData<CustomerContact>::failed(exceptionMessage(failure));
        emit(std::move(failed));
        co_return;
    }
    startPollingForExtensionActivation();
}

void TwoInvoiceExtensionActivationCubit::startPollingForExtensionActivation() {
    if (timer_.isActive()) return;
    QPointer self(this);
    timer_.startRepeating(pollIntervalMs, [self] {
        // A slow backend must not get reads piling up: one at a time.
        if (!self || self->reading_ || self->isClosed()) return;
        startUnawaited(self->readContact());
    });
}

QCoro::Task<> TwoInvoiceExtensionActivationCubit::readContact() {
    QPointer self(this);
    reading_ = true;
    std::optional<CustomerContact> read;
    bool failed = false;
    try {
        const DeviceContext &device = requireDeviceContext();
        auto get = repository_.getCustomerContactOnCustomer(contact_.customerContactUid, customerUid_, device.tenantUid());
        read = co_await std::move(get);
    } catch (...) {
        failed = true;
    }
    if (!self) co_return;
    reading_ = false;
    if (isClosed()) co_return;
    TwoInvoiceExtensionActivationState next = state();
    if (failed) {
        // The dialog closes on this, and closing stops the timer.
        next.pollingError = true;
        emit(std::move(next));
        co_return;
    }
    if (!read->hasExtension()) co_return;
    timer_.stop();
    next.activationState = AsyncData<CustomerContact>::complete(*read);
    emit(std::move(next));
}

} // namespace palvik
