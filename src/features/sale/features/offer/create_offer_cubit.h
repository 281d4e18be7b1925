// CreateOfferCubit and CreateOfferState: the create offer dialog's order (read once, with its
// deliveries, then its lines' stock), the expiration date, the sharing by e-mail, and the
// creation that turns the order into an offer.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/date_time.h"
#include "core/ui/orders/order_additional_data.h"
#include "data/models/order/order.h"
#include "data/models/order_delivery/order_delivery.h"
#include "features/sale/features/offer/offer_order_key.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class DeliveryRepository;
class OrderRepository;
class StockRepository;

struct CreateOfferState {
    AsyncData<Order> order;
    DateTime offerExpirationDate;
    bool sendOfferToRecipient = false;
    QString recipientEmail;
    // Its result is the success text.
    AsyncState<QString> createOfferState;
    AsyncData<QList<OrderDeliveryWithDetails>> deliveries;
    AsyncData<QList<ItemStockInfo>> stockInfo;
    bool showGrossProfit = false;
    bool showSellerName = false;

    bool operator==(const CreateOfferState &) const = default;

    // A copy with the creation's outcome back at idle; a running creation is kept, so a late
    // change (the stock arriving) neither hides the overlay nor lets a second one start.
    CreateOfferState next() const;
};

class CreateOfferCubit final : public Cubit<CreateOfferState> {
public:
    // Starts reading the order at once.
    CreateOfferCubit(OfferOrderKey key, DateTime defaultExpirationDate, OrderRepository &orderRepository,
                     DeliveryRepository &deliveryRepository, StockRepository &stockRepository,
                     QObject *parent = nullptr);

    void onRecipientEmailChanged(const QString &text);
    void onToggleSendOfferToRecipient();
    // Keeps 23:59:59 local time of the chosen day, in UTC.
    void onExpirationDateChanged(const DateTime &date);
    void onSetShowSellerName(bool value);
    void onSetShowGrossProfit(bool value);
    // The order as the backend now holds it whenever it became an offer, also when only the
    // e-mail then failed (the state then holds the error); nothing when it did not run or the
    // order did not change.
    QCoro::Task<std::optional<Order>> onCreateOfferSubmitted();

private:
    QCoro::Task<> onInit();
    QCoro::Task<> loadAdditionalData(Order order);
    // After a failed change: the order when the backend holds it as this offer all the same
    // (its answer was lost), else nothing.
    QCoro::Task<std::optional<Order>> offerAppliedAfterAll(DateTime expiry);

    const OfferOrderKey key_;
    OrderRepository &orders_;
    DeliveryRepository &deliveries_;
    StockRepository &stock_;
    bool creating_ = false;
    // The expiration date the backend holds the offer with, once made: a second try after a
    // failed e-mail only sends the e-mail again.
    std::optional<DateTime> offerMadeWith_;
    std::optional<Order> offerMade_;
};

} // namespace palvik
