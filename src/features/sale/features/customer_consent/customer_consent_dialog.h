// CustomerConsentDialog: waits while the customer answers the consent request for an order
// outside the till, and closes with true once every consent is accepted.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/order/order.h"
#include "features/sale/features/customer_consent/customer_consent_cubit.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QVBoxLayout;

namespace palvik {

class CustomerConsentCubit;
class GlobalButtonBody;
struct CustomerConsentState;

class CustomerConsentDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "CustomerConsentDialog";

    CustomerConsentDialog(CustomerConsentCubit *cubit, QWidget *parent = nullptr);
    ~CustomerConsentDialog() override;

    // True when every consent was accepted; none when closed otherwise.
    static QCoro::Task<std::optional<bool>> open(QWidget *from, Order order);

    CustomerConsentCubit *cubit() const { return cubit_; }
    // Shown while waiting, and after the time-out.
    QWidget *waitingView() const { return waiting_; }
    QWidget *timeoutView() const { return timeout_; }
    GlobalButtonBody *retryButton() const { return retry_; }
    // The rows of the order lines asked about, or the error view.
    QWidget *consentsView() const { return consents_; }

private:
    void onState(const CustomerConsentState &previous, const CustomerConsentState &current);
    void rebuildConsents(const CustomerConsentState &state);

    QPointer<CustomerConsentCubit> cubit_;
    QWidget *waiting_ = nullptr;
    QWidget *timeout_ = nullptr;
    GlobalButtonBody *retry_ = nullptr;
    QVBoxLayout *consentsHost_ = nullptr;
    QPointer<QWidget> consents_;
};

} // namespace palvik
