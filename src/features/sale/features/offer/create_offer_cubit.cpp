// The create offer dialog's state holder: the order read with its deliveries and stock, the
// form's values, and the creation (the order turned into an offer, then the e-mail).
#include "features/sale/features/offer/create_offer_cubit.h"

#include "core/day_boundaries.h"
#include "data/models/order/order_create.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/stock_repository.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"
#include "l10n/locale_formatting.h"

#include <QPointer>

namespace palvik {

CreateOfferState CreateOfferState::next() const {
    CreateOfferState copy = *this;
    if (!copy.createOfferState.isInProgress()) copy.createOfferState = {};
    return copy;
}

CreateOfferCubit::CreateOfferCubit(OfferOrderKey key, DateTime defaultExpirationDate,
                                   OrderRepository &orderRepository, DeliveryRepository &deliveryRepository,
                                   StockRepository &stockRepository, QObject *parent)
    : Cubit<CreateOfferState>(CreateOfferState{}, parent), key_(std::move(key)), orders_(orderRepository),
      deliveries_(deliveryRepository), stock_(stockRepository) {
    CreateOfferState start;
    start.offerExpirationDate = defaultExpirationDate;
    emit(std::move(start));
    startUnawaited(onInit());
}

QCoro::Task<> CreateOfferCubit::onInit() {
    QPointer self(this);
    CreateOfferState reading = state().next();
    reading.order = AsyncData<Order>::inProgress();
    emit(std::move(reading));
    std::optional<Order> order;
    std::exception_ptr failure;
    try {
        order = co_await orders_.getOrder(key_.orderUid, key_.storeUid, key_.tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        CreateOfferState failed = state().next();
        failed.order = AsyncData<Order>::failed(exceptionMessage(failure));
        emit(std::move(failed));
        co_return;
    }
    auto read = loadOrderDeliveriesWithDetails(deliveries_, *order, orders_);
    AsyncData<QList<OrderDeliveryWithDetails>> deliveries = co_await std::move(read);
    if (!self) co_return;
    CreateOfferState done = state().next();
    done.recipientEmail = order->customerAddress.email;
    done.order = AsyncData<Order>::complete(*order);
    done.deliveries = std::move(deliveries);
    emit(std::move(done));
    startUnawaited(loadAdditionalData(std::move(*order)));
}

QCoro::Task<> CreateOfferCubit::loadAdditionalData(Order order) {
    QPointer self(this);
    CreateOfferState reading = state().next();
    reading.stockInfo = AsyncData<QList<ItemStockInfo>>::inProgress();
    emit(std::move(reading));
    auto read = loadItemStockInfo(std::move(order), stock_);
    AsyncData<QList<ItemStockInfo>> stock = co_await std::move(read);
    if (!self) co_return;
    CreateOfferState done = state().next();
    done.stockInfo = std::move(stock);
    emit(std::move(done));
}

void CreateOfferCubit::onRecipientEmailChanged(const QString &text) {
    CreateOfferState s = state().next();
    s.recipientEmail = text;
    emit(std::move(s));
}

void CreateOfferCubit::onToggleSendOfferToRecipient() {
    CreateOfferState s = state().next();
    s.sendOfferToRecipient = !s.sendOfferToRecipient;
    emit(std::move(s));
}

void CreateOfferCubit::onExpirationDateChanged(const DateTime &date) {
    CreateOfferState s = state().next();
    s.offerExpirationDate = endOfDateUtc(date);
    emit(std::move(s));
}

void CreateOfferCubit::onSetShowSellerName(bool value) {
    CreateOfferState s = state().next();
    s.showSellerName = value;
    emit(std::move(s));
}

void CreateOfferCubit::onSetShowGrossProfit(bool value) {
    CreateOfferState s = state().next();
    s.showGrossProfit = value;
    emit(std::move(s));
}

QCoro::Task<std::optional<Order>> CreateOfferCubit::offerAppliedAfterAll(DateTime expiry) {
    std::optional<Order> read;
    try {
        read = co_await orders_.getOrder(key_.orderUid, key_.storeUid, key_.tenantUid);
    } catch (...) {
        // The error of the change is the one shown.
    }
    if (read && read->type == OrderTypeENUM::offer && read->validUntil == expiry) co_return read;
    co_return std::nullopt;
}

QCoro::Task<std::optional<Order>> CreateOfferCubit::onCreateOfferSubmitted() {
    // One creation at a time.
    if (creating_ || state().createOfferState.isInProgress()) co_return std::nullopt;
    QPointer self(this);
    creating_ = true;
    CreateOfferState starting = state().next();
    starting.createOfferState = AsyncState<QString>::inProgress();
    emit(std::move(starting));

    const DateTime expiry = state().offerExpirationDate;
    const bool send = state().sendOfferToRecipient;
    const QString email = state().recipientEmail;
    const QString expiryText = formatDate(expiry);
    QString success = AppLocalizations::current().theOfferWasCreatedWithExpirationDate(expiryText);
    std::optional<Order> changed;
    bool changeFailed = false;
    std::exception_ptr failure;
    try {
        if (offerMadeWith_ == expiry && offerMade_) {
            // Only the e-mail failed last time: the order is this offer already.
            changed = offerMade_;
        } else {
            OrderCreate change;
            change.type = OrderTypeENUM::offer;
            change.overrideValidUntil = expiry;
            changeFailed = true;
            Order order = co_await orders_.updateOrder(change, key_.orderUid, key_.storeUid, key_.tenantUid);
            if (!self) co_return std::nullopt;
            changeFailed = false;
            changed = order;
            offerMadeWith_ = expiry;
            offerMade_ = std::move(order);
        }
        if (send) {
            success = AppLocalizations::current().theOfferWasCreatedWithExpirationDateAndSentToEmail(expiryText, email);
            co_await orders_.sendOrderReceipt(email, key_.orderUid, OrderEmailTypeENUM::receipt, key_.storeUid,
                                              key_.tenantUid);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return std::nullopt;
    if (failure && changeFailed) {
        // The backend may have made the offer and lost the answer: see before the next try.
        auto check = offerAppliedAfterAll(expiry);
        std::optional<Order> applied = co_await std::move(check);
        if (!self) co_return std::nullopt;
        if (applied) {
            changed = applied;
            offerMadeWith_ = expiry;
            offerMade_ = std::move(applied);
        }
    }
    creating_ = false;
    CreateOfferState done = state();
    done.createOfferState = failure ? AsyncState<QString>::failed(exceptionMessage(failure))
                                    : AsyncState<QString>::complete(success);
    emit(std::move(done));
    co_return changed;
}

} // namespace palvik
