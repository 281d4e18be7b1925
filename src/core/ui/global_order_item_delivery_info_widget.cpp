// The delivery description of an order line.
#include "core/ui/global_order_item_delivery_info_widget.h"

#include "core/ui/order_item_reservation_info.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QVBoxLayout>

namespace palvik {

namespace OrderItemDeliveryInfo {

namespace {

using T = OrderItemWarehouseTransaction;

const AppLocalizations &texts() { return AppLocalizations::current(); }

bool isLineBreak(const SimpleTextSpanItem &run) { return run.text == QStringLiteral("\n"); }

} // namespace

bool hasSource(const OrderItem &orderItem) {
    const bool onPurchase = orderItem.reservationType == SalesReservationTypeENUM::purchaseorder ||
                            orderItem.reservationType == SalesReservationTypeENUM::purchaseOrderConfirmed ||
                            orderItem.reservationType == SalesReservationTypeENUM::requestPurchaseorder;
    return !(orderItem.productType == ProductTypeENUM::noStock && !onPurchase);
}

QString transactionLabel(const OrderItem &orderItem) {
    const AppLocalizations &l = texts();
    const bool source = hasSource(orderItem);
    switch (orderItem.warehouseTransaction()) {
    case T::delivered:
        return source ? l.orderItemDeliveryWarehousePrefixLabelDelivered() : l.deliveredOut();
    case T::deliverNow:
        return source ? l.orderItemDeliveryWarehousePrefixLabelNow() : l.orderItemDeliveryOptionAtPayment();
    case T::deliverLater:
        return source ? l.orderItemDeliveryWarehousePrefixLabelLater()
                      : l.orderItemDeliveryOptionPickUpLater();
    case T::deliverPartial:
        return source ? l.orderItemDeliveryWarehousePrefixLabelPartial() : l.deliveryOptionDeliverPartial();
    case T::deliverNone:
        return source ? l.orderItemDeliveryWarehousePrefixLabelNone() : l.deliveryOptionDeliverNone();
    case T::received:
        return source ? l.orderItemReceiveWarehousePrefixLabelReceived() : l.orderItemReceiveOptionReceived();
    case T::receiveNow:
        return source ? l.orderItemReceiveWarehousePrefixLabelNow() : l.orderItemDeliveryOptionAtRefund();
    case T::receiveLater:
        return source ? l.orderItemReceiveWarehousePrefixLabelLater() : l.deliveryOptionReceiveLater();
    case T::receivePartial:
        return source ? l.orderItemReceiveWarehousePrefixLabelPartial() : l.deliveryOptionReceivePartial();
    case T::receiveNone:
        return source ? l.orderItemReceiveWarehousePrefixLabelNone() : l.deliveryOptionReceiveNone();
    }
    return QString();
}

QList<SimpleTextSpanItem> withSpaces(const QList<SimpleTextSpanItem> &runs) {
    QList<SimpleTextSpanItem> out;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        out << runs.at(i);
        if (i + 1 < runs.size() && !runs.at(i).text.endsWith(u'\n'))
            out << SimpleRichTextX::normal(QStringLiteral(" "));
    }
    return out;
}

QList<SimpleTextSpanItem> firstLine(const QString &formatted, const QString &status,
                                    const QStringList &emphasized,
                                    const QList<SimpleTextSpanItem> &sourceRuns) {
    const auto semiBold = [](const QString &t) { return SimpleRichTextX::semiBold(t); };
    if (formatted.count(sourceMarker) != 1) {
        // The method is no part of the status; emphasis gives up on a term it cannot find.
        QStringList inStatus;
        for (const QString &term : emphasized)
            if (SimpleRichTextX::indexOfStandalone(status, term, 0) >= 0) inStatus << term;
        QList<SimpleTextSpanItem> out = SimpleRichTextX::emphasizing(status, inStatus, semiBold);
        if (!sourceRuns.isEmpty())
            out << SimpleRichTextX::normal(QStringLiteral(" ")) << withSpaces(sourceRuns);
        return out;
    }
    // The marker is no letter or digit, so the emphasis finds its terms around it; the run
    // that holds it is then cut in two around the source runs.
    QList<SimpleTextSpanItem> out;
    for (const SimpleTextSpanItem &run : SimpleRichTextX::emphasizing(formatted, emphasized, semiBold)) {
        const qsizetype at = run.text.indexOf(sourceMarker);
        if (at < 0) {
            out << run;
            continue;
        }
        SimpleTextSpanItem before = run, after = run;
        before.text = run.text.left(at);
        after.text = run.text.mid(at + 1);
        if (!before.text.isEmpty()) out << before;
        out << withSpaces(sourceRuns);
        if (!after.text.isEmpty()) out << after;
    }
    return out;
}

Text text(const QWidget *context, const OrderItem &orderItem,
          const std::optional<OrderDeliveryWithDetails> &delivery) {
    const AppLocalizations &l = texts();
    const T transaction = orderItem.warehouseTransaction();
    QList<SimpleTextSpanItem> source;
    if (hasSource(orderItem) && transaction != T::deliverNone && transaction != T::receiveNone)
        source = reservationInfoSpans(context, orderItem, {.inSentence = true});

    const bool fullyDelivered = orderItem.isFullyDelivered();
    std::optional<DateTime> pickupDate;
    if (delivery && delivery->delivery.storePickup)
        pickupDate = delivery->delivery.storePickup->agreedPickupDate;
    const bool pickupPending = pickupDate && !fullyDelivered;

    if (!delivery || !(delivery->delivery.shipping.hasValue() || pickupPending))
        return {QList<SimpleTextSpanItem>{SimpleRichTextX::normal(transactionLabel(orderItem))} << source,
                true};

    const QString dateText = delivery->delivery.dateText().value_or(QString());
    const QString pickupDateText = pickupPending ? formatDate(*pickupDate) : QString();
    QString status = pickupPending    ? l.pickUpOnDate(pickupDateText)
                     : fullyDelivered ? l.orderItemDeliveryStateDelivered()
                                      : l.isDelivered();
    if (!dateText.isEmpty()) status += u' ' + dateText;
    std::optional<QString> method;
    if (!pickupPending && delivery->providerWithMethod) method = delivery->providerWithMethod->label();

    QStringList emphasized;
    if (!dateText.isEmpty())
        emphasized << dateText;
    else if (pickupPending)
        emphasized << pickupDateText;
    if (method) emphasized << *method;

    const qsizetype cut = std::find_if(source.cbegin(), source.cend(), isLineBreak) - source.cbegin();
    const QList<SimpleTextSpanItem> first = source.mid(0, cut);
    const QList<SimpleTextSpanItem> rest = source.mid(cut);

    QList<SimpleTextSpanItem> runs;
    if (!first.isEmpty()) {
        const QString marker(sourceMarker);
        const QString formatted = method ? l.orderItemDeliveryFromSourceWithMethod(status, marker, *method)
                                         : l.orderItemDeliveryFromSource(status, marker);
        runs = firstLine(formatted, status, emphasized, first);
    } else {
        const QString sentence = method ? l.orderItemDeliveryWithMethod(status, *method) : status;
        runs = SimpleRichTextX::emphasizing(sentence, emphasized,
                                            [](const QString &t) { return SimpleRichTextX::semiBold(t); });
    }
    runs << withSpaces(rest);
    return {runs, false};
}

} // namespace OrderItemDeliveryInfo

GlobalOrderItemDeliveryInfoWidget::GlobalOrderItemDeliveryInfoWidget(
    OrderItem orderItem, std::optional<OrderDeliveryWithDetails> delivery, std::optional<TextStyle> style,
    QWidget *parent)
    : QWidget(parent) {
    const OrderItemDeliveryInfo::Text t = OrderItemDeliveryInfo::text(this, orderItem, delivery);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    info_ =
        new OrderItemReservationInfo(t.spans, style.value_or(currentTextTheme().bodyMedium), t.spaced, this);
    layout->addWidget(info_);
}

} // namespace palvik
