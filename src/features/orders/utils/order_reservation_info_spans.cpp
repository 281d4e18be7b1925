// Reservation runs of an order line and the kit provider that serves them.
#include "features/orders/utils/order_reservation_info_spans.h"

#include "core/api_number_helpers.h"
#include "core/day_boundaries.h"
#include "data/models/order/order_item.h"
#include "l10n/app_localizations.h"

namespace palvik {
namespace {

using namespace SimpleRichTextX;

QString purchaseOrderNumberText(const std::optional<SalesReservationPurchaseOrder> &purchaseOrder) {
    if (!purchaseOrder) return {};
    QString text = purchaseOrder->purchaseOrderNumber;
    if (!purchaseOrder->externalId.isEmpty())
        text += QStringLiteral(" (") + purchaseOrder->externalId + QLatin1Char(')');
    return text;
}

// The number semi-bold where it stands as a word; runs trimmed and empty ones dropped.
QList<SimpleTextSpanItem> withNumberSemiBold(const QString &text, const QString &number) {
    QList<SimpleTextSpanItem> runs;
    for (SimpleTextSpanItem run : emphasizing(text, {number}, semiBold)) {
        run.text = run.text.trimmed();
        if (!run.text.isEmpty()) runs.append(run);
    }
    return runs;
}

QList<SimpleTextSpanItem> interStoreSpans(const SalesReservationInterStorePurchaseOrder &interStore) {
    const AppLocalizations &l10n = AppLocalizations::current();
    if (interStore.purchaseOrderNumber.isEmpty())
        return {normal(l10n.orderItemViaStore(interStore.storeName))};
    return withNumberSemiBold(
        l10n.orderItemViaInterStorePurchaseOrder(interStore.purchaseOrderNumber, interStore.storeName),
        interStore.purchaseOrderNumber);
}

QList<SimpleTextSpanItem> receivementSpans(const std::optional<SalesReservationPurchaseOrder> &purchaseOrder,
                                           const std::optional<SalesReservationReceivement> &receivement,
                                           const ReservationInfoSpansOptions &options,
                                           const QString &separator) {
    const auto [date, label] =
        purchaseDateAndLabel(receivement, purchaseOrder ? purchaseOrder->expectedDeliveryDate : std::nullopt,
                             options.allowMultipleLines);
    std::optional<QColor> color;
    if (options.showColorsForPurchaseOrderStatus) {
        if (receivement && receivement->receivedAt)
            color = QColor::fromRgba(kPurchaseArrivedColor);
        else if (!receivement || (!receivement->expectedArrival && !receivement->expectedDispatch))
            color = QColor::fromRgba(kPurchaseUnconfirmedColor);
    }
    const auto colored = [&](SimpleTextSpanItem run) { return color ? run.color(*color) : run; };
    QList<SimpleTextSpanItem> runs{normal(separator), colored(normal(label)),
                                   date ? colored(semiBold(*date)) : normal(QString())};
    if (receivement && !receivement->supplierOrderReference.isEmpty()) {
        runs << normal(separator) << normal(AppLocalizations::current().supplierConfirmationReferenceAbbr())
             << semiBold(receivement->supplierOrderReference);
    }
    return runs;
}

class OrderReservationInfoSpansProvider : public ReservationInfoSpansProvider {
public:
    QList<SimpleTextSpanItem>
    reservationInfoSpans(const QWidget *, const OrderItem &orderItem,
                         const ReservationInfoSpansOptions &options) const override {
        return orderReservationInfoSpans(orderItem, options);
    }
};

} // namespace

QList<SimpleTextSpanItem> orderReservationInfoSpans(const OrderItem &line,
                                                    const ReservationInfoSpansOptions &options) {
    const AppLocalizations &l10n = AppLocalizations::current();
    const QString separator = options.allowMultipleLines ? QStringLiteral("\n") : QStringLiteral("|");
    const SalesReservationDetails &details = line.reservationDetails;
    QList<SimpleTextSpanItem> runs;
    switch (line.reservationType) {
    case SalesReservationTypeENUM::requestPurchaseorder:
        runs << (options.inSentence ? semiBold(l10n.orderItemSourcePurchaseRequestInSentence())
                                    : normal(l10n.orderItemSourcePurchaseRequest()));
        break;
    case SalesReservationTypeENUM::none:
    case SalesReservationTypeENUM::warehouse: {
        const QString warehouseName =
            details.warehouse ? details.warehouse->warehouseName : line.warehouseName;
        runs << (options.inSentence ? semiBold(warehouseName) : normal(warehouseName));
        if (options.stockQuantity && !line.isFullyDelivered() && line.isDeliverable()) {
            runs << normal(separator)
                 << normal(l10n.pcsInStock(intFromApiDecimalValueToString(*options.stockQuantity)));
        }
        if (details.purchaseOrder) {
            const QString number = purchaseOrderNumberText(details.purchaseOrder);
            runs << normal(separator) << withNumberSemiBold(l10n.orderItemViaPurchaseOrder(number), number);
            if (details.interStorePurchaseOrder)
                runs << normal(separator) << interStoreSpans(*details.interStorePurchaseOrder);
        }
        break;
    }
    case SalesReservationTypeENUM::purchaseorder:
    case SalesReservationTypeENUM::purchaseOrderConfirmed: {
        const QString number = purchaseOrderNumberText(details.purchaseOrder);
        if (options.inSentence)
            runs << semiBold(l10n.orderItemSourcePurchaseOrderInSentence(number));
        else
            runs << withNumberSemiBold(l10n.orderItemSourcePurchaseOrder(number), number);
        runs << receivementSpans(details.purchaseOrder, details.receivement, options, separator);
        if (details.interStorePurchaseOrder) {
            runs << normal(separator) << interStoreSpans(*details.interStorePurchaseOrder)
                 << receivementSpans(std::nullopt, details.interStorePurchaseOrderReceivement, options,
                                     separator);
        }
        break;
    }
    default:
        break;
    }
    return runs;
}

std::pair<std::optional<QString>, QString>
purchaseDateAndLabel(const std::optional<SalesReservationReceivement> &receivement,
                     const std::optional<DateTime> &expectedDeliveryDate, bool allowMultipleLines) {
    const AppLocalizations &l10n = AppLocalizations::current();
    const auto day = [](const DateTime &d) {
        return std::optional<QString>(DateTimeX::toUserFacedTime(std::optional<DateTime>(d), true));
    };
    if (receivement && receivement->receivedAt)
        return {day(*receivement->receivedAt), l10n.orderItemReceivementArrivedLabel()};
    if (receivement && receivement->expectedArrival)
        return {day(*receivement->expectedArrival), l10n.orderItemReceivementExpectedArrivalLabel()};
    if (receivement && receivement->expectedDispatch)
        return {day(*receivement->expectedDispatch), l10n.orderItemReceivementExpectedDispatchLabel()};
    const std::optional<QString> date = expectedDeliveryDate ? day(*expectedDeliveryDate) : std::nullopt;
    if (allowMultipleLines) {
        return {date, l10n.purchaseOrderStatusSentToSupplier() + QStringLiteral(" (") +
                          l10n.orderItemPurchaseOrderExpectedDeliveryDateLabel() + QLatin1Char(')')};
    }
    return {date, l10n.orderItemPurchaseOrderExpectedDeliveryDateLabel()};
}

void installOrderReservationInfoSpans() {
    static const OrderReservationInfoSpansProvider provider;
    ReservationInfoSpansProvider::install(&provider);
}

} // namespace palvik
