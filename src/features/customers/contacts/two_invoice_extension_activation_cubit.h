// TwoInvoiceExtensionActivationCubit: the TWO invoice activation of one contact of a customer:
// asks the backend to send the contact its activation link, then reads the contact every 3
// seconds until it carries the extension, a read fails or the holder is closed. A tick that
// finds the previous read still running reads nothing. TwoInvoiceExtensionActivationState is
// its state.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/shared_task.h"
#include "core/time_source.h"
#include "data/models/customer/customer_contact.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CustomerContactRepository;

struct TwoInvoiceExtensionActivationState {
    // In progress from the request until the extension is there; complete with the contact as
    // read with it; failed when the request failed.
    AsyncData<CustomerContact> activationState;
    // A status read failed.
    bool pollingError = false;

    bool operator==(const TwoInvoiceExtensionActivationState &) const = default;
};

class TwoInvoiceExtensionActivationCubit : public Cubit<TwoInvoiceExtensionActivationState> {
    Q_OBJECT
public:
    static constexpr qint64 pollIntervalMs = 3000;

    // Starts the activation at once.
    TwoInvoiceExtensionActivationCubit(CustomerContact contact, QString customerUid,
                                       CustomerContactRepository &repository, QObject *parent = nullptr);

    const CustomerContact &contact() const { return contact_; }
    bool isPolling() const { return timer_.isActive(); }
    bool isReading() const { return reading_; }
    // Completes when the request started at creation has ended.
    QCoro::Task<> initialRequest() const { return init_.get(); }

private:
    QCoro::Task<> onInit();
    void startPollingForExtensionActivation();
    QCoro::Task<> readContact();

    CustomerContact contact_;
    QString customerUid_;
    CustomerContactRepository &repository_;
    Timer timer_;
    bool reading_ = false;
    SharedTask<void> init_;
};

} // namespace palvik
