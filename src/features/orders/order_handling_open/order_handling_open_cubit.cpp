// The order handling state holder.
#include "features/orders/order_handling_open/order_handling_open_cubit.h"

#include "app/device_manager.h"
#include "data/models/device/device_info.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/notification/notification.h"
#include "data/models/notification/notification_create_request.h"
#include "data/models/order/order_create.h"
#include "data/models/order_handling/order_handling.h"
#include "data/models/receipt/receipt_create_request.h"
#include "data/models/store/store.h"
#include "data/models/template/transaction_template_response.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/notification_repository.h"
#include "data/repository/order_handling_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/stock_repository.h"
#include "data/repository/template_repository.h"
#include "features/printer/print_action_functions.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <cstdlib>

namespace palvik {

namespace {

// The value of an awaited call, or none with failure set; no co_return inside the try.
template <typename T> QCoro::Task<std::optional<T>> capture(QCoro::Task<T> task, std::exception_ptr &failure) {
    std::optional<T> out;
    try {
        out = co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    co_return out;
}

QCoro::Task<bool> captureVoid(QCoro::Task<> task, std::exception_ptr &failure) {
    bool done = false;
    try {
        co_await std::move(task);
        done = true;
    } catch (...) {
        failure = std::current_exception();
    }
    co_return done;
}

std::optional<QString> present(const QString &text) {
    if (text.isEmpty()) return std::nullopt;
    return text;
}

bool containsDelivery(const QList<OrderDelivery> &list, const QString &uid) {
    for (const OrderDelivery &d : list)
        if (d.deliveryUid == uid) return true;
    return false;
}

// The booked delivery in place of the one it was booked from, at the end of the list.
void replaceDelivery(QList<OrderDelivery> &list, const QString &uid, const OrderDelivery &booked) {
    list.removeIf([&](const OrderDelivery &d) { return d.deliveryUid == uid; });
    list << booked;
}

} // namespace

std::optional<QString> SubmissionOptions::missingRecipientError() const {
    const AppLocalizations &t = AppLocalizations::current();
    if (sendSMS && customerMobile.trimmed().isEmpty()) return t.orderHandlingOpenMissingMobileError();
    if (sendEmail && customerEmail.trimmed().isEmpty()) return t.orderHandlingOpenMissingEmailError();
    return std::nullopt;
}

SubmissionOptions SubmissionOptions::withCustomerMessageDefaults(QString message, QString email, QString mobile,
                                                                 bool tenantHasSmsExtension,
                                                                 bool hasCompleteTemplate) const {
    SubmissionOptions o = *this;
    o.sendEmail = hasCompleteTemplate;
    o.sendSMS = hasCompleteTemplate && tenantHasSmsExtension;
    o.customerMobile = std::move(mobile);
    o.customerEmail = std::move(email);
    o.customerMessage = std::move(message);
    return o;
}

std::optional<OrderHandling> OrderHandlingOpenState::orderHandling() const {
    if (!order.data) return std::nullopt;
    for (const OrderHandling &h : order.data->orderhandlings)
        if (h.handlingUid == handling.handlingUid) return h;
    return std::nullopt;
}

bool OrderHandlingOpenState::isHandlingComplete() const {
    const std::optional<OrderHandling> h = orderHandling();
    return h && h->state == HandlingStateENUM::complete;
}

bool OrderHandlingOpenState::anyItemHasWarehouseChanges() const {
    for (const OrderHandlingOpenActionItem &l : allItems)
        if (l.isWarehouseChanged()) return true;
    return false;
}

bool OrderHandlingOpenState::anyItemHasSerialnumberChanges() const {
    for (const OrderHandlingOpenActionItem &l : allItems)
        if (l.isSerialnumberChanged()) return true;
    return false;
}

bool OrderHandlingOpenState::isAnySelected() const {
    return GlobalItemsActionDialogState::isAnySelected() || anyItemHasWarehouseChanges() ||
           anyItemHasSerialnumberChanges();
}

std::vector<OrderHandlingOpenActionItem> OrderHandlingOpenState::unSelectedItems() const {
    std::vector<OrderHandlingOpenActionItem> out;
    for (const OrderHandlingOpenActionItem &l : allItems)
        if (!l.inputDetails.handled) out.push_back(l);
    return out;
}

std::optional<DeliveryProviderMethod> OrderHandlingOpenState::getDeliveryProviderWithMethod(const QString &methodUid) const {
    for (const DeliveryProviderWithMethod &p : deliveryProvidersWithMethods)
        if (p.method.deliveryProviderMethodUid == methodUid) return p.method;
    return std::nullopt;
}

std::optional<QString> OrderHandlingOpenState::getDeliveryProviderWithMethodLabel(const QString &methodUid) const {
    for (const DeliveryProviderWithMethod &p : deliveryProvidersWithMethods)
        if (p.method.deliveryProviderMethodUid == methodUid) return p.label();
    return std::nullopt;
}

QList<OrderDelivery> OrderHandlingOpenState::allProfraktDeliveries() const {
    QList<OrderDelivery> out;
    for (const OrderDelivery &d : deliveries) {
        const std::optional<DeliveryProviderMethod> m = getDeliveryProviderWithMethod(d.shipping.deliveryProviderMethodUid);
        if (m && m->isProfrakt()) out << d;
    }
    return out;
}

QList<OrderDelivery> OrderHandlingOpenState::notCreatedProfraktDeliveries() const {
    QList<OrderDelivery> out;
    for (const OrderDelivery &d : allProfraktDeliveries())
        if (!d.shipping.shippingId) out << d;
    return out;
}

QList<OrderDelivery> OrderHandlingOpenState::alreadyCreatedProfraktDeliveries() const {
    QList<OrderDelivery> out;
    for (const OrderDelivery &d : allProfraktDeliveries())
        if (d.shipping.shippingId) out << d;
    return out;
}

QString fillCompletionTemplate(const QString &text, const Order &order, const Store &store) {
    static const QString open = QStringLiteral("{{.");
    static const QString close = QStringLiteral("}}");
    const auto value = [&](QStringView name) -> std::optional<QString> {
        if (name == u"OrderNumber") return order.orderNumber;
        if (name == u"CustomerName") return order.customerAddress.displayName;
        if (name == u"StoreAddress") return store.address + QStringLiteral(", ") + store.postalCode + u' ' + store.city;
        if (name == u"StoreName") return store.name;
        return std::nullopt;
    };
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype start = text.indexOf(open, at);
        if (start < 0) break;
        const qsizetype end = text.indexOf(close, start + open.size());
        if (end < 0) break;
        const QStringView name = QStringView(text).mid(start + open.size(), end - start - open.size());
        out += QStringView(text).mid(at, start - at);
        if (const std::optional<QString> v = value(name)) {
            out += *v;
            at = end + close.size();
        } else {
            // Not ours: keep the opening and look for the next one after it.
            out += open;
            at = start + open.size();
        }
    }
    out += QStringView(text).mid(at);
    return out;
}

OrderHandlingOpenCubit::OrderHandlingOpenCubit(DeliveryRepository &deliveryRepository, Handling handling,
                                               NotificationRepository &notificationRepository,
                                               OrderHandlingRepository &orderHandlingRepository,
                                               QString orderHandlingUid, OrderRepository &orderRepository,
                                               QString orderUid, StockRepository &stockRepository, QString storeUid,
                                               TemplateRepository &templateRepository, DeviceManager &device,
                                               QObject *parent)
    : GlobalItemsActionDialogCubit(
          [&] {
              OrderHandlingOpenState s;
              s.handling = std::move(handling);
              return s;
          }(),
          parent),
      deliveryRepository_(deliveryRepository), notificationRepository_(notificationRepository),
      orderHandlingRepository_(orderHandlingRepository), orderRepository_(orderRepository),
      stockRepository_(stockRepository), templateRepository_(templateRepository), device_(device),
      orderHandlingUid_(std::move(orderHandlingUid)), orderUid_(std::move(orderUid)), storeUid_(std::move(storeUid)) {
    onInit();
}

QString OrderHandlingOpenCubit::tenantUid() const { return device_.deviceInfo().tenantInfo.tenantUid; }

bool OrderHandlingOpenCubit::shouldPrintPickupLabels() const {
    if (state().handling.hasTriggerAutoPrintPickupLabels()) return false;
    return device_.deviceInfo().hasPickupLabelPrinter();
}

void OrderHandlingOpenCubit::publish(OrderHandlingOpenState s) {
    const bool complete = s.isHandlingComplete();
    for (OrderHandlingOpenActionItem &l : s.allItems) l.handlingComplete = complete;
    emit(std::move(s));
}

QCoro::Task<> OrderHandlingOpenCubit::onInit() {
    QPointer<CubitBase> self(this);
    const DeviceInfo device = device_.deviceInfo();
    const QString tenant = device.tenantInfo.tenantUid;
    {
        OrderHandlingOpenState s = state().next();
        s.initStatus = AsyncState<>::inProgress();
        s.order = AsyncData<Order>::inProgress();
        s.submissionOptions.printPickupNote = shouldPrintPickupLabels();
        publish(std::move(s));
    }
    std::exception_ptr failure;
    const auto fail = [&] {
        OrderHandlingOpenState s = state().next();
        s.initStatus = AsyncState<>::failed(exceptionMessage(failure));
        publish(std::move(s));
    };

    const std::optional<Order> order = co_await capture(orderRepository_.getOrder(orderUid_, storeUid_, tenant), failure);
    if (!self) co_return;
    if (!order) co_return fail();
    {
        OrderHandlingOpenState s = state().next();
        s.order = AsyncData<Order>::complete(*order);
        publish(std::move(s));
    }

    const std::optional<QString> central = device_.centralWarehouseUid();
    std::vector<OrderHandlingOpenActionItem> lines;
    for (const OrderItem &item : order->items)
        lines.emplace_back(item, OrderHandlingOpenActionInputDetails::fromOrderItem(item), central);

    QString message;
    const QString templateUid = state().handling.templateUidForComplete.value_or(QString());
    if (!templateUid.isEmpty()) {
        const std::optional<TransactionTemplateResponse> found =
            co_await capture(templateRepository_.getTransactionTemplate(templateUid, tenant), failure);
        if (!self) co_return;
        if (!found) co_return fail();
        message = fillCompletionTemplate(found->template_, *order, device_.deviceInfo().storeInfo);
    }

    const QList<BasicPrinter> labelPrinters =
        printersForAction(device_.deviceInfo(), AvailablePrintActionENUM::pickupLabel, PrinterTypeENUM::label);
    {
        OrderHandlingOpenState s = state().next();
        s.allItems = lines;
        s.customerMessageTemplate = message;
        const DeviceInfo now = device_.deviceInfo();
        s.submissionOptions = s.submissionOptions.withCustomerMessageDefaults(
            message, order->customerAddress.email, order->customerAddress.mobile, now.tenantHasSMSExtension(),
            s.hasCompleteTemplate());
        if (!labelPrinters.isEmpty()) s.submissionOptions.pickupNotePrinter = labelPrinters.first();
        publish(std::move(s));
    }

    // Stock is only of use for lines that can still be marked.
    QList<QString> productUids;
    for (const OrderHandlingOpenActionItem &l : state().unfinishedItems())
        if (!l.item.productUid.isEmpty() && !productUids.contains(l.item.productUid)) productUids << l.item.productUid;
    QHash<QString, QList<WarehouseStockDetails>> stock;
    if (!productUids.isEmpty()) {
        const QString store = device_.deviceInfo().storeUid();
        const std::optional<QHash<QString, QList<WarehouseStockDetails>>> read = co_await capture(
            stockRepository_.getWarehouseStockDetailsForProducts(WarehouseAccessRoleENUM::reserve, productUids, store,
                                                                 tenant),
            failure);
        if (!self) co_return;
        if (!read) co_return fail();
        stock = *read;
    }
    {
        OrderHandlingOpenState s = state().next();
        s.warehouseStockDetails = stock;
        publish(std::move(s));
    }

    const std::optional<OrderDeliveryListResponse> deliveries =
        co_await capture(orderRepository_.listDeliveriesForAnOrder(orderUid_, storeUid_, tenant), failure);
    if (!self) co_return;
    if (!deliveries) co_return fail();
    const std::optional<DeliveryProviderWithMethodListResponse> methods =
        co_await capture(deliveryRepository_.listDeliveryMethodsWithProvider(tenant), failure);
    if (!self) co_return;
    if (!methods) co_return fail();
    {
        OrderHandlingOpenState s = state().next();
        s.deliveries = deliveries->items;
        s.deliveryProvidersWithMethods = methods->items;
        publish(std::move(s));
    }
    OrderHandlingOpenState s = state().next();
    s.initStatus = AsyncState<>::complete();
    s.submissionOptions.createProfraktShippingLabel = !s.notCreatedProfraktDeliveries().isEmpty();
    publish(std::move(s));
}

QCoro::Task<std::optional<OrderHandlingOpenActionItem>>
OrderHandlingOpenCubit::updateItem(OrderHandlingOpenActionItem line, OrderItemHandlingOpenUpdate update) {
    const OrderHandlingOpenActionInputDetails current = line.inputDetails;
    const bool handled = update.handled.value_or(current.handled);
    const WarehouseInfo warehouse = update.warehouse.value_or(current.warehouse);
    const bool warehouseChanged = warehouse.warehouseUid != current.warehouse.warehouseUid;

    // Unmarking: the line's own serial number again, the warehouse as chosen.
    if (!handled) co_return line.copyWith({false, line.item.serialnumber, warehouse});

    OrderHandlingOpenActionItem withWarehouse = line.copyWith({current.handled, current.serialnumber, warehouse});
    const OrderHandlingOpenActionItem keep = line.copyWith({true, current.serialnumber, warehouse});
    if (!withWarehouse.requiresAdditionalInformation() || !state().handling.requireSerialnumberForComplete ||
        warehouse.warehouseUid.isEmpty())
        co_return keep;
    if ((!line.item.serialnumber.isEmpty() || handled == current.handled) && !warehouseChanged &&
        (!update.serialnumber || !update.serialnumber->isEmpty()))
        co_return keep;

    QPointer<CubitBase> self(this);
    const AvailabilityTypeENUM availability =
        line.item.quantityOrdered < 0 ? AvailabilityTypeENUM::receive : AvailabilityTypeENUM::deliver;
    const bool skipCheck = !line.item.isAllowed(AllowedActionENUM::serialnumberRequired);
    // The count of pieces to scan: a return line's quantities are negative, and a negative count
    // could never be answered.
    const qint64 expected = std::llabs(line.item.quantityReserved + line.item.quantityDelivered);
    const SerialnumberItem request = SerialnumberItem::fromOrderItem(line.item, availability, expected, skipCheck,
                                                                     device_.deviceInfo().storeUid(), warehouse.warehouseUid);
    const SerialnumberInputResult result = co_await requestSerialnumber(request);
    if (!self || !result.isValid()) co_return std::nullopt;
    // One number per line; further ones are dropped.
    co_return line.copyWith({true, result.item.serialnumbers.first(), warehouse});
}

QCoro::Task<> OrderHandlingOpenCubit::onItemChanged(QString itemUid, OrderItemHandlingOpenUpdate update) {
    const std::optional<OrderHandlingOpenActionItem> line = state().getItem(itemUid);
    if (!line) co_return;
    QPointer<CubitBase> self(this);
    const std::optional<OrderHandlingOpenActionItem> updated = co_await updateItem(*line, update);
    if (!self || !updated) co_return;
    OrderHandlingOpenState s = state().next();
    s.allItems = getUpdatedItems(itemUid, *updated);
    publish(std::move(s));
}

QCoro::Task<> OrderHandlingOpenCubit::onOrderItemWarehouseChanged(QString itemUid, WarehouseInfo warehouse) {
    OrderItemHandlingOpenUpdate update;
    update.warehouse = std::move(warehouse);
    co_await onItemChanged(std::move(itemUid), std::move(update));
}

void OrderHandlingOpenCubit::onCustomerMessageChanged(const QString &text) {
    OrderHandlingOpenState s = state().next();
    s.submissionOptions.customerMessage = text;
    publish(std::move(s));
}

void OrderHandlingOpenCubit::onCustomerEmailChanged(const QString &text) {
    OrderHandlingOpenState s = state().next();
    s.submissionOptions.customerEmail = text;
    publish(std::move(s));
}

void OrderHandlingOpenCubit::onCustomerMobileChanged(const QString &text) {
    OrderHandlingOpenState s = state().next();
    s.submissionOptions.customerMobile = text;
    publish(std::move(s));
}

void OrderHandlingOpenCubit::onPickupPrinterChanged(const BasicPrinter &printer) {
    OrderHandlingOpenState s = state().next();
    s.submissionOptions.pickupNotePrinter = printer;
    publish(std::move(s));
}

void OrderHandlingOpenCubit::onPrintPickupLabelsToggled() {
    OrderHandlingOpenState s = state().next();
    s.submissionOptions.printPickupNote = !s.submissionOptions.printPickupNote;
    publish(std::move(s));
}

void OrderHandlingOpenCubit::onCreateProfraktShippingLabelsToggled() {
    OrderHandlingOpenState s = state().next();
    s.submissionOptions.createProfraktShippingLabel = !s.submissionOptions.createProfraktShippingLabel;
    publish(std::move(s));
}

void OrderHandlingOpenCubit::onSendSMSToggled() {
    OrderHandlingOpenState s = state().next();
    SubmissionOptions &o = s.submissionOptions;
    o.sendSMS = !o.sendSMS;
    if (o.sendSMS && s.order.data) o.customerMobile = s.order.data->customerAddress.mobile;
    const QString message = o.sendSMS || o.sendEmail ? s.customerMessageTemplate : QString();
    o.customerMessage = message;
    s.updateCustomerMessage = message;
    publish(std::move(s));
}

void OrderHandlingOpenCubit::onSendEmailToggled() {
    OrderHandlingOpenState s = state().next();
    SubmissionOptions &o = s.submissionOptions;
    o.sendEmail = !o.sendEmail;
    if (o.sendEmail && s.order.data) o.customerEmail = s.order.data->customerAddress.email;
    const QString message = o.sendSMS || o.sendEmail ? s.customerMessageTemplate : QString();
    o.customerMessage = message;
    s.updateCustomerMessage = message;
    publish(std::move(s));
}

QCoro::Task<> OrderHandlingOpenCubit::onUpdateOrderHandlingStatus(HandlingStateENUM handlingState) {
    if (state().updateOrderHandlingStatusState.isInProgress() || state().handlingSubmissionState.isInProgress())
        co_return;
    QPointer<CubitBase> self(this);
    {
        OrderHandlingOpenState s = state().next();
        s.updateOrderHandlingStatusState = AsyncState<>::inProgress();
        publish(std::move(s));
    }
    const QString tenant = tenantUid();
    std::exception_ptr failure;
    OrderHandlingUpdateRequest request{handlingState};
    const std::optional<OrderHandling> updated = co_await capture(
        orderHandlingRepository_.updateOrderHandling(request, orderHandlingUid_, orderUid_, storeUid_, tenant), failure);
    if (!self) co_return;
    std::optional<Order> order;
    if (updated) {
        order = co_await capture(orderRepository_.getOrder(orderUid_, storeUid_, tenant), failure);
        if (!self) co_return;
    }
    OrderHandlingOpenState s = state().next();
    if (!order) {
        s.updateOrderHandlingStatusState = AsyncState<>::failed(exceptionMessage(failure));
        publish(std::move(s));
        co_return;
    }
    s.order = AsyncData<Order>::complete(*order);
    s.updateOrderHandlingStatusState = AsyncState<>::complete();
    publish(std::move(s));
}

QCoro::Task<> OrderHandlingOpenCubit::print(PrintKind kind, QString printerUid) {
    const auto field = [kind](OrderHandlingOpenState &s) -> AsyncState<> & {
        switch (kind) {
        case PrintKind::pickNote: return s.printPickNoteState;
        case PrintKind::pickupNote: return s.printPickupNoteState;
        case PrintKind::shortageNote: break;
        }
        return s.printShortageNoteState;
    };
    {
        OrderHandlingOpenState probe = state();
        if (field(probe).isInProgress()) co_return;
    }
    OrderPrintRequest request;
    request.printerUid = printerUid;
    request.orderHandlingUid = orderHandlingUid_;
    switch (kind) {
    case PrintKind::pickNote: {
        request.type = OrderPrintTypeENUM::picknote;
        QList<QString> uids;
        for (const OrderHandlingOpenActionItem &l : state().allItems) uids << l.itemUid();
        request.orderItemUids = uids;
        break;
    }
    case PrintKind::pickupNote: request.type = OrderPrintTypeENUM::pickup; break;
    case PrintKind::shortageNote: {
        request.type = OrderPrintTypeENUM::shortagenote;
        QList<QString> uids;
        for (const OrderHandlingOpenActionItem &l : state().unSelectedItems()) uids << l.itemUid();
        request.orderItemUids = uids;
        break;
    }
    }
    QPointer<CubitBase> self(this);
    {
        OrderHandlingOpenState s = state().next();
        field(s) = AsyncState<>::inProgress();
        publish(std::move(s));
    }
    std::exception_ptr failure;
    const bool done = co_await captureVoid(orderRepository_.printOrder(request, orderUid_, storeUid_, tenantUid()), failure);
    if (!self) co_return;
    OrderHandlingOpenState s = state().next();
    field(s) = done ? AsyncState<>::complete() : AsyncState<>::failed(exceptionMessage(failure));
    publish(std::move(s));
}

QCoro::Task<> OrderHandlingOpenCubit::onPrintPickNote(QString printerUid) {
    co_await print(PrintKind::pickNote, std::move(printerUid));
}
QCoro::Task<> OrderHandlingOpenCubit::onPrintPickupNote(QString printerUid) {
    co_await print(PrintKind::pickupNote, std::move(printerUid));
}
QCoro::Task<> OrderHandlingOpenCubit::onPrintShortageNote(QString printerUid) {
    co_await print(PrintKind::shortageNote, std::move(printerUid));
}

QCoro::Task<> OrderHandlingOpenCubit::rereadDeliveries(QPointer<CubitBase> self) {
    std::exception_ptr ignored;
    const std::optional<OrderDeliveryListResponse> read =
        co_await capture(orderRepository_.listDeliveriesForAnOrder(orderUid_, storeUid_, tenantUid()), ignored);
    if (!self || !read) co_return;
    OrderHandlingOpenState s = state().next();
    s.deliveries = read->items;
    publish(std::move(s));
}

QCoro::Task<> OrderHandlingOpenCubit::onPrintProfraktShippingLabels(QString deliveryUid) {
    // A second press while a booking runs would book the shipment twice.
    if (state().printProfraktShippingLabelState.isInProgress()) co_return;
    QPointer<CubitBase> self(this);
    {
        OrderHandlingOpenState s = state().next();
        s.printProfraktShippingLabelState = AsyncState<>::inProgress();
        publish(std::move(s));
    }
    const QString tenant = tenantUid();
    std::exception_ptr failure;
    if (containsDelivery(state().alreadyCreatedProfraktDeliveries(), deliveryUid)) {
        co_await captureVoid(orderRepository_.printProfraktLabelForOrder(deliveryUid, orderUid_, storeUid_, tenant),
                             failure);
        if (!self) co_return;
    } else if (containsDelivery(state().notCreatedProfraktDeliveries(), deliveryUid)) {
        const std::optional<OrderDelivery> booked = co_await capture(
            orderRepository_.createProfraktDeliveryForOrder(deliveryUid, orderUid_, storeUid_, tenant), failure);
        if (!self) co_return;
        if (booked) {
            OrderHandlingOpenState s = state().next();
            replaceDelivery(s.deliveries, deliveryUid, *booked);
            publish(std::move(s));
        } else {
            // The booking may have gone through unanswered: the next press must see it.
            co_await rereadDeliveries(self);
            if (!self) co_return;
        }
    }
    OrderHandlingOpenState s = state().next();
    s.printProfraktShippingLabelState =
        failure ? AsyncState<>::failed(exceptionMessage(failure)) : AsyncState<>::complete();
    publish(std::move(s));
}

QCoro::Task<std::optional<Order>>
OrderHandlingOpenCubit::saveItemChanges(std::vector<OrderHandlingOpenActionItem> lines,
                                        std::function<void(const Order &)> onSaved) {
    const QString tenant = tenantUid();
    const QString orderUid = state().order.data ? state().order.data->orderUid : orderUid_;
    std::optional<Order> last;
    for (const OrderHandlingOpenActionItem &line : lines) {
        const bool warehouse = line.isWarehouseChanged() && !line.inputDetails.warehouse.warehouseUid.isEmpty();
        const bool serial = line.isSerialnumberChanged() && !line.inputDetails.serialnumber.isEmpty();
        if (!warehouse && !serial) continue;
        OrderItemUpdate update;
        update.serialnumber = line.inputDetails.serialnumber;
        update.warehouseUid = line.inputDetails.warehouse.warehouseUid;
        if (line.isWarehouseChanged()) update.reservationType = SalesReservationTypeENUM::warehouse;
        const QString itemUid = line.itemUid();
        Order answer = co_await orderRepository_.updateOrderItem(update, itemUid, orderUid, storeUid_, tenant);
        onSaved(answer);
        last = std::move(answer);
    }
    co_return last;
}

QCoro::Task<> OrderHandlingOpenCubit::onSubmitted() {
    const OrderHandlingOpenState start = state();
    if (start.handlingSubmissionState.isInProgress() || start.updateOrderHandlingStatusState.isInProgress()) co_return;
    if (start.selectedItems().empty()) co_return;
    const auto refuse = [this](const QString &text) {
        // The same refusal again is told again: clear the last one first.
        if (!state().handlingSubmissionState.isIdle()) publish(state().next());
        OrderHandlingOpenState s = state().next();
        s.handlingSubmissionState = AsyncState<>::failed(text);
        publish(std::move(s));
    };
    if (start.handling.requireSerialnumberForComplete) {
        for (const OrderHandlingOpenActionItem &l : start.selectedItems())
            if (l.requiresAdditionalInformation() && l.inputDetails.serialnumber.isEmpty() &&
                l.inputDetails.warehouse.warehouseUid.isEmpty())
                co_return refuse(AppLocalizations::current().orderHandlingOrderDeliveryMissingWarehouseError());
    }
    if (const std::optional<QString> missing = start.submissionOptions.missingRecipientError())
        co_return refuse(*missing);

    QPointer<CubitBase> self(this);
    {
        OrderHandlingOpenState s = state().next();
        s.handlingSubmissionState = AsyncState<>::inProgress();
        publish(std::move(s));
    }
    const QString tenant = tenantUid();
    std::optional<Order> latest;
    std::exception_ptr failure;
    const auto stop = [&] {
        OrderHandlingOpenState s = state().next();
        if (latest) s.order = AsyncData<Order>::complete(*latest);
        s.handlingSubmissionState = AsyncState<>::failed(exceptionMessage(failure));
        publish(std::move(s));
    };

    if (start.anyItemHasWarehouseChanges() || start.anyItemHasSerialnumberChanges()) {
        const std::optional<std::optional<Order>> saved =
            co_await capture(saveItemChanges(start.allItems, [&latest](const Order &o) { latest = o; }), failure);
        if (!self) co_return;
        if (!saved) co_return stop();
    }
    OrderHandlingUpdateRequest complete{HandlingStateENUM::complete};
    const std::optional<OrderHandling> updated = co_await capture(
        orderHandlingRepository_.updateOrderHandling(complete, orderHandlingUid_, orderUid_, storeUid_, tenant), failure);
    if (!self) co_return;
    if (!updated) co_return stop();
    const std::optional<Order> reread = co_await capture(orderRepository_.getOrder(orderUid_, storeUid_, tenant), failure);
    if (!self) co_return;
    if (!reread) co_return stop();
    latest = reread;

    const SubmissionOptions options = start.submissionOptions;
    const AppLocalizations &t = AppLocalizations::current();
    QStringList errors;
    const auto note = [&](std::exception_ptr &e) {
        errors << exceptionMessage(e);
        e = nullptr;
    };
    // A message about an order goes out from the order's own store.
    const QString storeOfDevice = storeUid_;
    if (options.shouldSendSMS()) {
        NotificationCreateRequest sms;
        sms.messageType = MessageTypeENUM::sms;
        sms.recipient = options.customerMobile;
        sms.message = options.customerMessage;
        sms.customerUid = present(latest->customerUid);
        sms.orderUid = present(latest->orderUid);
        co_await capture(notificationRepository_.sendNotification(sms, storeOfDevice, tenant), failure);
        if (!self) co_return;
        if (failure) note(failure);
    }
    if (options.shouldSendEmail()) {
        NotificationCreateRequest email;
        email.messageType = MessageTypeENUM::email;
        email.recipient = options.customerEmail;
        const std::optional<OrderHandling> step = state().orderHandling();
        email.subject = (step ? step->name : start.handling.name) + QStringLiteral(" - ") + latest->orderNumber;
        email.message = options.customerMessage;
        email.customerUid = present(latest->customerUid);
        email.orderUid = present(latest->orderUid);
        co_await capture(notificationRepository_.sendNotification(email, storeOfDevice, tenant), failure);
        if (!self) co_return;
        if (failure) note(failure);
    }
    if (options.printPickupNote) {
        std::optional<QString> printerUid;
        if (options.pickupNotePrinter) printerUid = options.pickupNotePrinter->printerUid;
        else printerUid = pickAutoPrinterForAction(device_.deviceInfo());
        if (!printerUid) {
            errors << t.noPrintersSupportingAction(label(AvailablePrintActionENUM::pickupLabel));
        } else {
            OrderPrintRequest request;
            request.type = OrderPrintTypeENUM::pickup;
            request.printerUid = *printerUid;
            request.orderHandlingUid = orderHandlingUid_;
            co_await captureVoid(orderRepository_.printOrder(request, orderUid_, storeUid_, tenant), failure);
            if (!self) co_return;
            if (failure) note(failure);
        }
    }
    QList<OrderDelivery> deliveries = state().deliveries;
    if (options.createProfraktShippingLabel) {
        bool lost = false;
        for (const OrderDelivery &d : start.notCreatedProfraktDeliveries()) {
            const QString deliveryUid = d.deliveryUid;
            const std::optional<OrderDelivery> booked = co_await capture(
                orderRepository_.createProfraktDeliveryForOrder(deliveryUid, orderUid_, storeUid_, tenant), failure);
            if (!self) co_return;
            // Booked ones are kept, so the shipping-label button prints them again and never books twice.
            if (booked) replaceDelivery(deliveries, deliveryUid, *booked);
            else {
                lost = true;
                note(failure);
            }
        }
        if (lost) {
            // A booking may have gone through unanswered: take the deliveries as the backend has them.
            std::exception_ptr ignored;
            const std::optional<OrderDeliveryListResponse> read =
                co_await capture(orderRepository_.listDeliveriesForAnOrder(orderUid_, storeUid_, tenant), ignored);
            if (!self) co_return;
            if (read) deliveries = read->items;
        }
    }

    OrderHandlingOpenState s = state().next();
    for (OrderHandlingOpenActionItem &l : s.allItems) {
        l.inputDetails.handled = false;
        // The saved choices are the line's own now: a later completion must not write them again.
        for (const OrderItem &item : latest->items)
            if (item.orderItemUid == l.itemUid()) l.item = item;
    }
    s.order = AsyncData<Order>::complete(*latest);
    s.deliveries = deliveries;
    s.handlingSubmissionState =
        errors.isEmpty() ? AsyncState<>::complete() : AsyncState<>::failed(errors.join(QLatin1Char('\n')));
    publish(std::move(s));
}

} // namespace palvik
