// SaleCubitListener: wraps a sale screen and turns the sale state's outcomes into what the
// cashier sees: the loading overlay, banners, the follow-ups of an added product, the purchase
// question for the remaining lines, the payment of an order still being settled, the end of the
// order and the scroll to the newest line.
#pragma once

#include "features/sale/sale_state.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QAbstractScrollArea;

namespace palvik {

class KitAnimation;
class SaleCubit;

struct SaleCubitListenerArgs {
    // Handed to the payment as its add-customer action.
    std::function<QCoro::Task<>()> onAddCustomer;
    // After the order was parked, confirmed, deleted or settled.
    std::function<void()> onOrderEnded;
    // Whenever a loaded order is taken up.
    std::function<void()> onOrderLoaded;
    // The order lines.
    QPointer<QAbstractScrollArea> scrollArea;
    // The sale screen; the listener takes it.
    QWidget *child = nullptr;
};

class SaleCubitListener : public QWidget {
    Q_OBJECT
public:
    static constexpr int scrollDurationMs = 300;

    SaleCubitListener(SaleCubit &sale, SaleCubitListenerArgs args, QWidget *parent = nullptr);
    ~SaleCubitListener() override;

    // True when the payment methods are to be read again after this change of state.
    static bool paymentMethodsNeeded(const SaleState &previous, const SaleState &current);
    // True while a payment that the post-load step opened is still open.
    bool isPaymentOpen() const { return paymentOpen_; }

private:
    void onState(const SaleState &previous, const SaleState &current);
    void onOrderLoaded(const SaleState &state);
    QCoro::Task<> openPayment(std::optional<ReceiptResponse> receipt, std::optional<QList<OrderItem>> orderItems);
    QCoro::Task<> followUpAddedProduct(ProductAddResultData result);
    void onOrderItemUpdated(const OrderLineUpdateResultData &result);
    void scrollToEndAfterFrame();
    void showOverlay();
    void hideOverlay();

    QPointer<SaleCubit> sale_;
    SaleCubitListenerArgs args_;
    bool paymentOpen_ = false;
    QPointer<KitAnimation> scroll_;
};

} // namespace palvik
