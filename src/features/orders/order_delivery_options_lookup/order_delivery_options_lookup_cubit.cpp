// The delivery options lookup: the services lookup, the options lookups and the user's choices.
#include "features/orders/order_delivery_options_lookup/order_delivery_options_lookup_cubit.h"

#include "app/device_manager.h"
#include "core/time_source.h"
#include "data/models/device/device_info.h"
#include "data/repository/order_repository.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/widgets/product_notice_dialogs.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace palvik {

namespace {

bool isServiceLine(const OrderItem &line) { return line.isService() || line.isFreightService(); }

template <typename Offer>
std::optional<Offer> sameOffer(const QList<Offer> &offers, const std::optional<Offer> &before) {
    if (!before) return std::nullopt;
    for (const Offer &offer : offers)
        if (offer == *before) return offer;
    return std::nullopt;
}

bool saleNotAllowed(const StoreProduct &product) {
    return product.allowSale == AllowSaleENUM::no ||
           (product.allowSale == AllowSaleENUM::notBeforeDate &&
            product.allowSaleDate.isAfter(TimeSource::current().nowUtc()));
}

} // namespace

// State.

bool OrderDeliveryOptionsLookupState::hasErrors() const {
    return (productsWithServices.data && !productsWithServices.data->errors.isEmpty()) ||
           (deliveryOptions.data && !deliveryOptions.data->errors.isEmpty());
}

std::optional<OrderDeliveryOptionsLookupResult> OrderDeliveryOptionsLookupState::selectionResult() const {
    if (!selectedDeliveryOption) return std::nullopt;
    const OrderDeliveryOption &option = *selectedDeliveryOption;
    if (!option.pickupDelivery.isEmpty() && !selectedDeliveryOptionPickupPoint) return std::nullopt;
    if (!option.addressDelivery.isEmpty() && !selectedDeliveryOptionAddress) return std::nullopt;
    if (!option.parcelDelivery.isEmpty() && !selectedDeliveryOptionParcel) return std::nullopt;
    OrderDeliveryOptionsLookupResult result;
    result.freightProductName = option.freightProductName;
    result.freightProductUid = option.freightProductUid;
    result.deliveryProviderProcessIndicator = option.deliveryProviderProcessIndicator;
    result.selectedServiceProducts = selectedServiceProducts;
    if (selectedDeliveryOptionAddress) {
        result.deliveryDate = selectedDeliveryOptionAddress->deliveryDate;
        result.startTime = selectedDeliveryOptionAddress->startTime;
        result.endTime = selectedDeliveryOptionAddress->endTime;
        result.price = selectedDeliveryOptionAddress->price;
    } else if (selectedDeliveryOptionPickupPoint) {
        result.deliveryDate = selectedDeliveryOptionPickupPoint->deliveryDate;
        result.price = selectedDeliveryOptionPickupPoint->price;
        result.pickupPoint = selectedDeliveryOptionPickupPoint;
    } else if (selectedDeliveryOptionParcel) {
        result.deliveryDate = selectedDeliveryOptionParcel->deliveryDate;
        result.price = selectedDeliveryOptionParcel->price;
    }
    return result;
}

QList<OrderItem> OrderDeliveryOptionsLookupState::orderItemsWithAvailableServices() const {
    if (!productsWithServices.data) return {};
    QList<OrderItem> out;
    for (const OrderItem &line : orderItems) {
        const QList<OrderDeliveryServiceProduct> &entries = productsWithServices.data->items;
        if (std::any_of(entries.begin(), entries.end(), [&](const OrderDeliveryServiceProduct &entry) {
                return entry.productUid == line.productUid && entry.hasAnyServices();
            }))
            out << line;
    }
    return out;
}

std::optional<OrderDeliveryServiceProduct>
OrderDeliveryOptionsLookupState::serviceProductForOrderItem(const OrderItem &orderItem) const {
    if (!productsWithServices.data) return std::nullopt;
    for (const OrderDeliveryServiceProduct &entry : productsWithServices.data->items)
        if (entry.productUid == orderItem.productUid) return entry;
    return std::nullopt;
}

std::optional<StoreProduct>
OrderDeliveryOptionsLookupState::storeProductFromServiceProduct(const ServiceProduct &serviceProduct) const {
    if (!productsWithServices.data) return std::nullopt;
    for (const OrderDeliveryServiceProduct &entry : productsWithServices.data->items) {
        if (entry.productUid != serviceProduct.productUid) continue;
        for (const QList<StoreProduct> *offered : {&entry.serviceProducts, &entry.freightServiceProducts})
            for (const StoreProduct &product : *offered)
                if (product.productUid == serviceProduct.serviceProductUid) return product;
        return std::nullopt;
    }
    return std::nullopt;
}

// Holder.

OrderDeliveryOptionsLookupCubit::OrderDeliveryOptionsLookupCubit(OrderDeliveryOptionsLookupArgs args,
                                                                 OrderRepository &orderRepository,
                                                                 DeviceManager &device, QObject *parent)
    : Cubit({}, parent), args_(std::move(args)), orderRepository_(orderRepository), device_(device) {
    startUnawaited(onInit());
}

QString OrderDeliveryOptionsLookupCubit::tenantUid() const { return device_.deviceInfo().tenantInfo.tenantUid; }
QString OrderDeliveryOptionsLookupCubit::storeUid() const { return device_.deviceInfo().storeUid(); }

QCoro::Task<> OrderDeliveryOptionsLookupCubit::onInit() {
    QPointer self(this);
    {
        OrderDeliveryOptionsLookupState s = state();
        s.lookupDateRange = DateRange::next10Days();
        s.orderItems = args_.orderItems;
        emit(std::move(s));
    }
    auto services = onFetchProductsWithServices();
    co_await std::move(services);
    if (!self || isClosed()) co_return;
    auto options = onFetchDeliveryOptions();
    co_await std::move(options);
}

QCoro::Task<> OrderDeliveryOptionsLookupCubit::onFetchProductsWithServices() {
    QPointer self(this);
    {
        OrderDeliveryOptionsLookupState s = state();
        s.productsWithServices = AsyncData<OrderDeliveryServiceListResponse>::inProgress();
        emit(std::move(s));
    }
    OrderDeliveryServiceRequest request;
    request.postalCode = args_.postalCode;
    for (const OrderItem &line : args_.orderItems)
        request.productUids << line.productUid;
    request.warehouseUid = args_.warehouseUid.value_or(QString());
    const QString orderUid = args_.orderUid;
    const QString store = storeUid();
    const QString tenant = tenantUid();

    std::optional<OrderDeliveryServiceListResponse> answer;
    std::exception_ptr failure;
    try {
        auto call = orderRepository_.fetchDeliveryServices(request, orderUid, store, tenant);
        answer = co_await std::move(call);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    OrderDeliveryOptionsLookupState s = state();
    if (failure) {
        s.productsWithServices = AsyncData<OrderDeliveryServiceListResponse>::failed(exceptionMessage(failure));
        emit(std::move(s));
        co_return;
    }
    // A chosen service stays once for every answer entry that still offers it.
    QList<ServiceProduct> selection;
    for (const ServiceProduct &chosen : args_.selectedServiceProducts)
        for (const OrderDeliveryServiceProduct &entry : answer->items)
            if (entry.isServiceProductPartOf(chosen)) selection << chosen;
    s.productsWithServices = AsyncData<OrderDeliveryServiceListResponse>::complete(*answer);
    s.selectedServiceProducts = selection;
    emit(std::move(s));
}

OrderDeliveryOptionsRequest OrderDeliveryOptionsLookupCubit::buildOrderDeliveryOptionsRequest(const DateRange &range) const {
    OrderDeliveryOptionsRequest request;
    request.startDate = *range.start;
    request.endDate = *range.end;
    request.postalCode = args_.postalCode;
    request.warehouseUid = args_.warehouseUid.value_or(QString());
    for (const OrderItem &line : args_.orderItems) {
        if (isServiceLine(line)) continue;
        OrderDeliveryOptionProduct product;
        product.productUid = line.productUid;
        product.quantity = line.quantityOrdered;
        for (const ServiceProduct &chosen : serviceProductsForOrderItem(state().selectedServiceProducts, line.orderItemUid))
            (chosen.serviceType == ServiceTypeENUM::freight ? product.freightServiceProductUids
                                                            : product.serviceProductUids)
                << chosen.serviceProductUid;
        request.products << product;
    }
    return request;
}

QCoro::Task<> OrderDeliveryOptionsLookupCubit::onFetchDeliveryOptions() {
    QPointer self(this);
    const std::optional<DateRange> range = state().lookupDateRange;
    if (!range || !range->start || !range->end) co_return;
    const int lookup = ++optionsLookup_;
    {
        OrderDeliveryOptionsLookupState s = state();
        s.deliveryOptions = AsyncData<OrderDeliveryOptions>::inProgress();
        emit(std::move(s));
    }
    const OrderDeliveryOptionsRequest request = buildOrderDeliveryOptionsRequest(*range);
    const QString orderUid = args_.orderUid;
    const QString store = storeUid();
    const QString tenant = tenantUid();

    std::optional<OrderDeliveryOptions> answer;
    std::exception_ptr failure;
    try {
        auto call = orderRepository_.fetchDeliveryOptions(request, orderUid, store, tenant);
        answer = co_await std::move(call);
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer lookup (another range or other services) was started meanwhile: its answer decides.
    if (!self || isClosed() || lookup != optionsLookup_) co_return;
    OrderDeliveryOptionsLookupState s = state();
    if (failure) {
        s.deliveryOptions = AsyncData<OrderDeliveryOptions>::failed(exceptionMessage(failure));
        emit(std::move(s));
        co_return;
    }
    std::optional<OrderDeliveryOption> option;
    if (s.selectedDeliveryOption)
        for (const OrderDeliveryOption &candidate : answer->deliveryOptions)
            if (candidate.freightProductUid == s.selectedDeliveryOption->freightProductUid) {
                option = candidate;
                break;
            }
    s.selectedDeliveryOptionAddress =
        option ? sameOffer(option->addressDelivery, s.selectedDeliveryOptionAddress) : std::nullopt;
    s.selectedDeliveryOptionPickupPoint =
        option ? sameOffer(option->pickupDelivery, s.selectedDeliveryOptionPickupPoint) : std::nullopt;
    s.selectedDeliveryOptionParcel =
        option ? sameOffer(option->parcelDelivery, s.selectedDeliveryOptionParcel) : std::nullopt;
    s.selectedDeliveryOption = option;
    s.deliveryOptions = AsyncData<OrderDeliveryOptions>::complete(*answer);
    emit(std::move(s));
}

void OrderDeliveryOptionsLookupCubit::onDateRangeChanged(const std::optional<DateRange> &range) {
    if (!range) return;
    OrderDeliveryOptionsLookupState s = state();
    s.lookupDateRange = range;
    if (range->start && range->end) {
        emit(std::move(s));
        startUnawaited(onFetchDeliveryOptions());
        return;
    }
    // A lookup still out belongs to the range before.
    ++optionsLookup_;
    s.deliveryOptions = AsyncData<OrderDeliveryOptions>::idle();
    emit(std::move(s));
}

void OrderDeliveryOptionsLookupCubit::onSelectedDeliveryOptionChanged(const OrderDeliveryOption &option) {
    OrderDeliveryOptionsLookupState s = state();
    s.selectedDeliveryOption = option;
    s.selectedDeliveryOptionAddress.reset();
    s.selectedDeliveryOptionPickupPoint.reset();
    s.selectedDeliveryOptionParcel.reset();
    emit(std::move(s));
}

void OrderDeliveryOptionsLookupCubit::onSelectedDeliveryOptionAddressChanged(const DeliveryOptionAddress &entry) {
    OrderDeliveryOptionsLookupState s = state();
    s.selectedDeliveryOptionAddress = entry;
    s.selectedDeliveryOptionPickupPoint.reset();
    s.selectedDeliveryOptionParcel.reset();
    emit(std::move(s));
}

void OrderDeliveryOptionsLookupCubit::onSelectedDeliveryOptionPickupPointChanged(const DeliveryOptionPickupPoint &entry) {
    OrderDeliveryOptionsLookupState s = state();
    s.selectedDeliveryOptionPickupPoint = entry;
    s.selectedDeliveryOptionAddress.reset();
    s.selectedDeliveryOptionParcel.reset();
    emit(std::move(s));
}

void OrderDeliveryOptionsLookupCubit::onSelectedDeliveryOptionParcelChanged(const DeliveryOptionParcel &entry) {
    OrderDeliveryOptionsLookupState s = state();
    s.selectedDeliveryOptionParcel = entry;
    s.selectedDeliveryOptionAddress.reset();
    s.selectedDeliveryOptionPickupPoint.reset();
    emit(std::move(s));
}

QCoro::Task<> OrderDeliveryOptionsLookupCubit::onSelectedServiceToggled(ServiceProduct serviceProduct) {
    OrderDeliveryOptionsLookupState s = state();
    if (s.selectedServiceProducts.contains(serviceProduct))
        s.selectedServiceProducts.removeAll(serviceProduct);
    else
        s.selectedServiceProducts << serviceProduct;
    emit(std::move(s));
    auto lookup = onFetchDeliveryOptions();
    co_await std::move(lookup);
}

QCoro::Task<> onServicePressed(QWidget *from, OrderDeliveryOptionsLookupCubit *cubit, ServiceProduct serviceProduct) {
    QPointer<OrderDeliveryOptionsLookupCubit> holder(cubit);
    QPointer<QWidget> screen(from);
    if (!holder || holder->isClosed()) co_return;
    if (!holder->state().selectedServiceProducts.contains(serviceProduct)) {
        const std::optional<StoreProduct> product = holder->state().storeProductFromServiceProduct(serviceProduct);
        if (product) {
            if (saleNotAllowed(*product)) {
                startUnawaited(ProductAllowSaleNoticeDialog::open(screen, *product), screen);
                co_return;
            }
            if (product->customerAgeRestriction > 0) {
                auto ask = ProductAgeRestrictionNoticeDialog::open(screen, *product);
                const std::optional<bool> accepted = co_await std::move(ask);
                if (accepted != true || !holder || !screen) co_return;
            }
            if (!product->internalInfo.isEmpty()) {
                auto ask = ProductInternalInfoNoticeDialog::open(screen, *product);
                const std::optional<bool> accepted = co_await std::move(ask);
                if (accepted != true || !holder || !screen) co_return;
            }
        }
    }
    if (!holder || holder->isClosed()) co_return;
    auto toggle = holder->onSelectedServiceToggled(serviceProduct);
    co_await std::move(toggle);
}

} // namespace palvik
