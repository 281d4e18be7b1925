// The reservation runs' provider and the label that shows them.
#include "core/ui/order_item_reservation_info.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {
const ReservationInfoSpansProvider *&installed() {
    static const ReservationInfoSpansProvider *provider = nullptr;
    return provider;
}
} // namespace

const ReservationInfoSpansProvider *ReservationInfoSpansProvider::current() { return installed(); }
void ReservationInfoSpansProvider::install(const ReservationInfoSpansProvider *provider) {
    installed() = provider;
}

QList<SimpleTextSpanItem> reservationInfoSpans(const QWidget *context, const OrderItem &orderItem,
                                               const ReservationInfoSpansOptions &options) {
    const ReservationInfoSpansProvider *provider = installed();
    return provider ? provider->reservationInfoSpans(context, orderItem, options)
                    : QList<SimpleTextSpanItem>();
}

OrderItemReservationInfo::OrderItemReservationInfo(QList<SimpleTextSpanItem> spans,
                                                   std::optional<TextStyle> style, bool spaced,
                                                   QWidget *parent)
    : QWidget(parent), spans_(std::move(spans)), spaced_(spaced) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    RichTextBuilder builder{.spans = spans_, .style = style, .addSpaces = spaced_};
    QLabel *label = builder.build();
    label->setParent(this);
    layout->addWidget(label);
}

QString OrderItemReservationInfo::plainText() const {
    QString out;
    for (qsizetype i = 0; i < spans_.size(); ++i) {
        out += spans_.at(i).text;
        if (spaced_ && i + 1 < spans_.size() && !spans_.at(i).text.endsWith(u'\n')) out += u' ';
    }
    return out;
}

} // namespace palvik
