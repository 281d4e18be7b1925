// The purchase order creation's loading, choices and submission.
#include "features/create_purchase_order/create_purchase_order_cubit.h"

#include "api/device_context.h"
#include "api/paged_reader.h"
#include "core/api_number_helpers.h"
#include "core/write_outcome.h"
#include "data/models/warehouse/warehouse.h"
#include "data/repository/currency_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/store_repository.h"
#include "data/repository/supplier_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

// The first default address of the list, else its first, else none.
std::optional<StoreAddress> defaultOf(const QList<StoreAddress> &addresses) {
    for (const StoreAddress &a : addresses)
        if (a.isDefault) return a;
    if (!addresses.isEmpty()) return addresses.first();
    return std::nullopt;
}

} // namespace

CreatePurchaseOrderCubit::CreatePurchaseOrderCubit(CreatePurchaseOrderInputs inputs,
                                                   CreatePurchaseOrderRepositories repositories, QObject *parent)
    : Cubit(CreatePurchaseOrderState{}, parent), inputs_(std::move(inputs)), repositories_(repositories) {
    CreatePurchaseOrderState s = state();
    if (const DeviceContext *device = DeviceContext::current()) s.deviceCurrencyCode = device->currencyCode();
    emit(std::move(s));
    onInit();
}

QList<Supplier> CreatePurchaseOrderCubit::suppliersForRequest(const QList<Supplier> &suppliers,
                                                              const QSet<QString> &supplierUids) {
    QList<Supplier> kept;
    for (const Supplier &s : suppliers)
        if (supplierUids.contains(s.supplierUid)) kept << s;
    return kept.isEmpty() ? suppliers : kept;
}

std::pair<std::optional<CurrencyDetails>, std::optional<qint64>>
CreatePurchaseOrderCubit::currencyForSupplier(const Supplier &supplier, const QList<CurrencyDetails> &currencies,
                                              const QString &deviceCurrencyCode) {
    const bool own = !supplier.currency.isEmpty();
    const QString code = own ? supplier.currency : deviceCurrencyCode;
    for (const CurrencyDetails &c : currencies)
        if (c.currencyCode == code) return {c, own ? std::optional<qint64>(c.exchangeRate) : std::nullopt};
    return {std::nullopt, std::nullopt};
}

QSet<QString> CreatePurchaseOrderCubit::wantedSupplierUids() const {
    QSet<QString> uids;
    if (inputs_.purchaseRequestProducts)
        for (const PurchaseRequestProduct &p : *inputs_.purchaseRequestProducts)
            for (const PurchaseRequestSupplier &s : p.suppliers) uids.insert(s.supplierUid);
    if (inputs_.purchaseRequestSuppliers)
        for (const PurchaseRequestSupplier &s : *inputs_.purchaseRequestSuppliers) uids.insert(s.supplierUid);
    return uids;
}

void CreatePurchaseOrderCubit::selectSupplier(CreatePurchaseOrderState &s, const Supplier &supplier) const {
    s.selectedSupplier = supplier;
    auto [currency, rate] = currencyForSupplier(supplier, s.currencies, s.deviceCurrencyCode);
    s.selectedCurrency = std::move(currency);
    s.currencyExchangeRate = rate;
}

QCoro::Task<> CreatePurchaseOrderCubit::onInit() {
    QPointer self(this);
    const int run = ++initRun_;
    const auto current = [&] { return self && !isClosed() && run == initRun_; };
    {
        CreatePurchaseOrderState s = state();
        s.initState = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        const QString storeUid = requireDeviceContext().storeUid();
        const Store store = co_await repositories_.stores.getStoreDetails(storeUid, tenantUid);
        if (!current()) co_return;

        const CurrencyListResponse currencies = co_await repositories_.currencies.listCurrencies(tenantUid);
        if (!current()) co_return;
        {
            CreatePurchaseOrderState s = state();
            s.currencies = currencies.items;
            emit(std::move(s));
        }

        // Every page: a supplier past the first page must be choosable too.
        SupplierRepository &supplierRepository = repositories_.suppliers;
        auto page = [&supplierRepository, tenantUid](qint64 pageNumber) -> QCoro::Task<FetchedPage<Supplier>> {
            const std::optional<QString> sortBy = QStringLiteral("name");
            const SupplierListResponse answer = co_await supplierRepository.listSuppliers(
                tenantUid, pageNumber, supplierPageSize, sortBy, std::nullopt);
            co_return FetchedPage<Supplier>{answer.items, answer.paging.totalCount};
        };
        const QList<Supplier> suppliers =
            co_await readAllPages<Supplier>(page, maxSupplierPages, QStringLiteral("suppliers"));
        if (!current()) co_return;
        {
            CreatePurchaseOrderState s = state();
            s.availableSuppliers = suppliersForRequest(suppliers, wantedSupplierUids());
            if (s.availableSuppliers.size() == 1) selectSupplier(s, s.availableSuppliers.first());
            s.storeAddresses = AsyncData<QList<StoreAddress>>::inProgress();
            emit(std::move(s));
        }

        const StoreAddressListResponse addresses = co_await repositories_.stores.listStoreAddresses(storeUid, tenantUid);
        if (!current()) co_return;
        CreatePurchaseOrderState s = state();
        s.storeAddresses = AsyncData<QList<StoreAddress>>::complete(addresses.items);
        s.selectedStoreAddress = defaultOf(s.deliveryAddresses());
        s.selectedInvoiceAddress = defaultOf(s.invoiceAddresses());
        s.deliveryInfo = s.selectedStoreAddress ? PurchaseOrderDeliveryInfo::fromStoreAddress(s.selectedStoreAddress)
                                                : PurchaseOrderDeliveryInfo::fromStore(store);
        s.selectedStore = store;
        s.initState = AsyncState<>::complete();
        emit(std::move(s));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!current()) co_return;
    CreatePurchaseOrderState s = state();
    s.initState = AsyncState<>::failed(exceptionMessage(failure));
    emit(std::move(s));
}

QCoro::Task<> CreatePurchaseOrderCubit::onStoreChanged(Store store) {
    QPointer self(this);
    const int run = ++storeRun_;
    const AsyncData<QList<StoreAddress>> before = state().storeAddresses;
    {
        CreatePurchaseOrderState s = state();
        s.storeAddresses = AsyncData<QList<StoreAddress>>::inProgress();
        s.storeChangeError.reset();
        emit(std::move(s));
    }
    std::optional<QList<StoreAddress>> addresses;
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        const QString storeUid = store.storeUid;
        addresses = (co_await repositories_.stores.listStoreAddresses(storeUid, tenantUid)).items;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed() || run != storeRun_) co_return;
    CreatePurchaseOrderState s = state();
    if (!addresses) {
        // The previous store stays the ordering store, with its addresses.
        s.storeAddresses = before;
        s.storeChangeError = exceptionMessage(failure);
        emit(std::move(s));
        co_return;
    }
    s.storeAddresses = AsyncData<QList<StoreAddress>>::complete(std::move(*addresses));
    s.selectedStore = store;
    s.selectedStoreAddress.reset();
    s.selectedInvoiceAddress.reset();
    s.deliveryInfo = PurchaseOrderDeliveryInfo::fromStore(store);
    s.autoOrderProposal.reset();
    emit(std::move(s));
}

void CreatePurchaseOrderCubit::onSupplierChanged(const Supplier &supplier) {
    CreatePurchaseOrderState s = state();
    selectSupplier(s, supplier);
    emit(std::move(s));
}

void CreatePurchaseOrderCubit::onCurrencyChanged(const std::optional<CurrencyDetails> &currency) {
    CreatePurchaseOrderState s = state();
    s.selectedCurrency = currency;
    s.currencyExchangeRate = currency ? std::optional<qint64>(currency->exchangeRate) : std::nullopt;
    emit(std::move(s));
}

void CreatePurchaseOrderCubit::onCurrencyExchangeRateChanged(const QString &text) {
    CreatePurchaseOrderState s = state();
    // A text that is no number leaves 0.01, which the field's own check refuses on submission.
    s.currencyExchangeRate = parseStringToApiDecimalValueOrNull(text).value_or(1);
    emit(std::move(s));
}

void CreatePurchaseOrderCubit::onToggleAutoOrderProposalChanged() {
    CreatePurchaseOrderState s = state();
    if (s.autoOrderProposal) {
        s.autoOrderProposal.reset();
    } else {
        PurchaseOrderCreateAutoOrderProposal proposal;
        proposal.warehouseUid = s.selectedStore ? s.selectedStore->defaultWarehouseUid : QString();
        proposal.countReservedItems = false;
        s.autoOrderProposal = proposal;
    }
    emit(std::move(s));
}

void CreatePurchaseOrderCubit::onToggleCountReservedItemsChanged() {
    CreatePurchaseOrderState s = state();
    if (!s.autoOrderProposal) return;
    s.autoOrderProposal->countReservedItems = !s.autoOrderProposal->countReservedItems;
    emit(std::move(s));
}

void CreatePurchaseOrderCubit::onWarehouseChanged(const Warehouse &warehouse) {
    CreatePurchaseOrderState s = state();
    if (!s.autoOrderProposal) return;
    s.autoOrderProposal->warehouseUid = warehouse.warehouseUid;
    emit(std::move(s));
}

void CreatePurchaseOrderCubit::onStoreAddressChanged(const std::optional<StoreAddress> &address) {
    CreatePurchaseOrderState s = state();
    s.selectedStoreAddress = address;
    s.deliveryInfo = PurchaseOrderDeliveryInfo::fromStoreAddress(address);
    emit(std::move(s));
}

void CreatePurchaseOrderCubit::onInvoiceAddressChanged(const std::optional<StoreAddress> &address) {
    CreatePurchaseOrderState s = state();
    s.selectedInvoiceAddress = address;
    emit(std::move(s));
}

void CreatePurchaseOrderCubit::onDeliveryInfoChanged(const PurchaseOrderDeliveryInfo &info) {
    CreatePurchaseOrderState s = state();
    s.deliveryInfo = info;
    if (s.selectedStoreAddress && !info.matchesStoreAddress(*s.selectedStoreAddress)) s.selectedStoreAddress.reset();
    emit(std::move(s));
}

QList<PurchaseOrderItemCreate> CreatePurchaseOrderCubit::orderLines() const {
    if (inputs_.purchaseOrderItems) return *inputs_.purchaseOrderItems;
    QList<PurchaseOrderItemCreate> lines;
    if (inputs_.purchaseRequestProducts)
        for (const PurchaseRequestProduct &p : *inputs_.purchaseRequestProducts)
            lines << p.toPurchaseOrderItemCreate(false);
    return lines;
}

PurchaseOrderCreate CreatePurchaseOrderCubit::request(const CreatePurchaseOrderState &s) const {
    PurchaseOrderCreate create;
    const QList<PurchaseOrderItemCreate> lines = orderLines();
    if (!lines.isEmpty()) create.items = lines;
    create.deliveryName = s.deliveryInfo.name;
    create.deliveryAddress = s.deliveryInfo.address;
    create.deliveryCity = s.deliveryInfo.city;
    create.deliveryPostalCode = s.deliveryInfo.postalCode;
    create.supplierUid = s.selectedSupplier ? s.selectedSupplier->supplierUid : QString();
    if (s.selectedCurrency) create.currency = s.selectedCurrency->currencyCode;
    create.exchangeRate = s.currencyExchangeRate;
    create.autoOrderProposal = s.autoOrderProposal;
    if (s.selectedInvoiceAddress)
        create.invoiceAddress = PurchaseOrderCreateInvoiceAddress::fromStoreAddress(*s.selectedInvoiceAddress);
    return create;
}

QCoro::Task<QList<PurchaseOrder>> CreatePurchaseOrderCubit::newOrdersOfSupplier(QString supplierUid, QString storeUid,
                                                                              QString tenantUid) {
    PurchaseOrderTenantSearch search;
    search.supplierUid = supplierUid;
    search.storeUids = QList<QString>{storeUid};
    search.orderStatuses = QList<PurchaseOrderStatusENUM>{PurchaseOrderStatusENUM::new_};
    const std::optional<QString> sortBy = QStringLiteral("createdAt");
    const PurchaseOrderListResponse answer = co_await repositories_.purchases.searchForPurchaseOrders(
        search, tenantUid, std::nullopt, readBackPageSize, sortBy, SortDirectionENUM::desc);
    co_return answer.items;
}

QCoro::Task<std::optional<PurchaseOrder>> CreatePurchaseOrderCubit::findWritten(SentCreate sent, QString tenantUid) {
    const QList<PurchaseOrder> orders = co_await newOrdersOfSupplier(sent.create.supplierUid, sent.storeUid, tenantUid);
    const PurchaseOrderCreate &c = sent.create;
    for (const PurchaseOrder &po : orders) {
        if (sent.seenBefore.contains(po.purchaseOrderUid)) continue;
        if (po.supplierUid == c.supplierUid && po.storeUid == sent.storeUid && po.deliveryName == c.deliveryName &&
            po.deliveryAddress == c.deliveryAddress && po.deliveryCity == c.deliveryCity &&
            po.deliveryPostalCode == c.deliveryPostalCode)
            co_return po;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<PurchaseOrder>> CreatePurchaseOrderCubit::sendCreate(SentCreate sent, QString tenantUid) {
    QPointer self(this);
    std::exception_ptr failure;
    try {
        const PurchaseOrderCreate create = sent.create;
        const QString storeUid = sent.storeUid;
        co_return co_await repositories_.purchases.createPurchaseOrder(create, storeUid, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return std::nullopt;
    if (!isWriteOutcomeUnknown(failure)) std::rethrow_exception(failure);
    // The answer was lost: the supplier's new orders tell whether the order was made.
    bool read = false;
    std::optional<PurchaseOrder> found;
    try {
        found = co_await findWritten(sent, tenantUid);
        read = true;
    } catch (...) {
    }
    if (!self || isClosed()) co_return std::nullopt;
    if (found) co_return found;
    if (!read) lostCreate_ = std::move(sent);
    std::rethrow_exception(failure);
}

QCoro::Task<> CreatePurchaseOrderCubit::onSubmitted() {
    if (state().purchaseOrderCreateState.isInProgress()) co_return;
    QPointer self(this);
    const auto alive = [&] { return self && !isClosed(); };
    {
        CreatePurchaseOrderState s = state();
        s.purchaseOrderCreateState = AsyncState<PurchaseOrder>::inProgress();
        emit(std::move(s));
    }
    const auto fail = [this](const QString &text) {
        CreatePurchaseOrderState s = state();
        s.purchaseOrderCreateState = AsyncState<PurchaseOrder>::failed(text);
        emit(std::move(s));
    };
    const CreatePurchaseOrderState at = state();
    if (!at.createdPurchaseOrder && !lostCreate_ && !at.selectedSupplier) {
        // The create request cannot be made without a supplier: nothing is sent.
        fail(AppLocalizations::current().createPurchaseOrderSupplierRequired());
        co_return;
    }
    std::optional<PurchaseOrder> created = at.createdPurchaseOrder;
    // Kept at once: whatever fails after this, the order exists and is never made twice.
    const auto keep = [&](const PurchaseOrder &order) {
        created = order;
        lostCreate_.reset();
        CreatePurchaseOrderState s = state();
        s.createdPurchaseOrder = order;
        emit(std::move(s));
    };
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        if (!created && lostCreate_) {
            // A create whose answer was lost may have been made: look before sending another.
            const SentCreate lost = *lostCreate_;
            const std::optional<PurchaseOrder> found = co_await findWritten(lost, tenantUid);
            if (!alive()) co_return;
            if (found)
                keep(*found);
            else
                lostCreate_.reset();
        }
        if (!created) {
            const CreatePurchaseOrderState now = state();
            if (!now.selectedSupplier) {
                fail(AppLocalizations::current().createPurchaseOrderSupplierRequired());
                co_return;
            }
            SentCreate next{request(now),
                            now.selectedStore ? now.selectedStore->storeUid : requireDeviceContext().storeUid(), {}};
            // What is there before the create, so that a read back tells ours from an older
            // order with the same details.
            const QList<PurchaseOrder> before =
                co_await newOrdersOfSupplier(next.create.supplierUid, next.storeUid, tenantUid);
            if (!alive()) co_return;
            for (const PurchaseOrder &po : before) next.seenBefore.insert(po.purchaseOrderUid);
            const std::optional<PurchaseOrder> order = co_await sendCreate(std::move(next), tenantUid);
            if (!alive() || !order) co_return;
            keep(*order);
        }
        if (inputs_.purchaseRequestProducts && !inputs_.purchaseRequestProducts->isEmpty()) {
            const QList<PurchaseRequestProduct> products = *inputs_.purchaseRequestProducts;
            const PurchaseOrder order = *created;
            co_await repositories_.orders.updateReservationsToPurchaseOrder(order, products, tenantUid);
            if (!alive()) co_return;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive()) co_return;
    CreatePurchaseOrderState s = state();
    s.purchaseOrderCreateState = failure ? AsyncState<PurchaseOrder>::failed(exceptionMessage(failure))
                                         : AsyncState<PurchaseOrder>::complete(*created);
    emit(std::move(s));
}

} // namespace palvik
