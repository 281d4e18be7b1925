// GlobalOrderItemDeliveryInfoWidget: one paragraph on how an order line leaves or enters the
// store and from or to where: the transaction label with the line's source, or, for a shipped
// or pending pickup delivery, the delivery sentence with its date and method in semi-bold.
#pragma once

#include "core/text_theme.h"
#include "core/ui/rich_text_builder.h"
#include "data/models/order/order_item.h"
#include "data/models/order_delivery/order_delivery.h"

#include <QWidget>
#include <optional>

namespace palvik {

class OrderItemReservationInfo;

namespace OrderItemDeliveryInfo {

// The one-character stand-in for the source runs while the sentence is formatted.
inline constexpr QChar sourceMarker = QChar(0xE000);

// False for a no-stock line that is reserved on no purchase order or purchase request.
bool hasSource(const OrderItem &orderItem);
// The label of the line's warehouse transaction; with a source it ends in a preposition.
QString transactionLabel(const OrderItem &orderItem);

// A blank run after every run but the last and but one that ends in a line break.
QList<SimpleTextSpanItem> withSpaces(const QList<SimpleTextSpanItem> &runs);

// The first line of the delivery sentence: formatted holds the marker where the source runs
// go, and the emphasized terms (in order) are made semi-bold. Without exactly one marker the
// line is the status followed by the source runs.
QList<SimpleTextSpanItem> firstLine(const QString &formatted, const QString &status,
                                    const QStringList &emphasized,
                                    const QList<SimpleTextSpanItem> &sourceRuns);

struct Text {
    QList<SimpleTextSpanItem> spans;
    // Shown with blanks between the runs (the label form); the sentence carries its own.
    bool spaced = true;
    bool operator==(const Text &) const = default;
};

Text text(const QWidget *context, const OrderItem &orderItem,
          const std::optional<OrderDeliveryWithDetails> &delivery);

} // namespace OrderItemDeliveryInfo

class GlobalOrderItemDeliveryInfoWidget : public QWidget {
    Q_OBJECT
public:
    // style: the body text in the on-background colour when none.
    GlobalOrderItemDeliveryInfoWidget(OrderItem orderItem,
                                      std::optional<OrderDeliveryWithDetails> delivery = {},
                                      std::optional<TextStyle> style = {}, QWidget *parent = nullptr);
    OrderItemReservationInfo *info() const { return info_; }

private:
    OrderItemReservationInfo *info_ = nullptr;
};

} // namespace palvik
