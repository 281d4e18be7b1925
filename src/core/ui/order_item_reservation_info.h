// Where an order line is reserved, as text runs: the order screens install the provider that
// builds them (ReservationInfoSpansProvider), and OrderItemReservationInfo shows such runs as
// one rich text.
#pragma once

#include "core/text_theme.h"
#include "core/ui/rich_text_builder.h"

#include <QList>
#include <QWidget>
#include <optional>

namespace palvik {

struct OrderItem;

struct ReservationInfoSpansOptions {
    bool allowMultipleLines = true;
    // The warehouse name semi-bold, for runs that stand inside a sentence.
    bool inSentence = false;
    bool showColorsForPurchaseOrderStatus = false;
    std::optional<qint64> stockQuantity;
};

class ReservationInfoSpansProvider {
public:
    virtual ~ReservationInfoSpansProvider() = default;
    virtual QList<SimpleTextSpanItem>
    reservationInfoSpans(const QWidget *context, const OrderItem &orderItem,
                         const ReservationInfoSpansOptions &options) const = 0;

    // The installed provider, or nullptr.
    static const ReservationInfoSpansProvider *current();
    // The caller keeps ownership; nullptr removes it.
    static void install(const ReservationInfoSpansProvider *provider);
};

// The installed provider's runs; none while no provider is installed.
QList<SimpleTextSpanItem> reservationInfoSpans(const QWidget *context, const OrderItem &orderItem,
                                               const ReservationInfoSpansOptions &options = {});

class OrderItemReservationInfo : public QWidget {
    Q_OBJECT
public:
    // spaced: a blank between runs, none after a run that ends in a line break.
    OrderItemReservationInfo(QList<SimpleTextSpanItem> spans, std::optional<TextStyle> style, bool spaced,
                             QWidget *parent = nullptr);
    const QList<SimpleTextSpanItem> &spans() const { return spans_; }
    // The runs as the user reads them.
    QString plainText() const;

private:
    QList<SimpleTextSpanItem> spans_;
    bool spaced_;
};

} // namespace palvik
