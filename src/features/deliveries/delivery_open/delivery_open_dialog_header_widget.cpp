// The delivery dialog's header line, information box and order-line rows.
#include "features/deliveries/delivery_open/delivery_open_dialog_header_widget.h"

#include "core/color_theme.h"
#include "core/price.h"
#include "core/ui/dialog/global_dialog_header_box.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_image_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_intrinsic_key_values_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/deliveries/delivery_open/delivery_open_cubit.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t arrowForwardSymbol = 0xE5C8;
constexpr char32_t lorrySymbol = 0xE558;
constexpr char32_t calendarSymbol = 0xE935;
constexpr char32_t clockSymbol = 0xE8B5;
constexpr char32_t noteSymbol = 0xE06F;

const QColor orangeText(0xFF9C5302), orangeBackground(0xFFFCD7AE), startedText(0xFF8F6600);
const QColor blueText(0xFF001B9F), blueBackground(0xFFE5E9FC);
const QColor greenText(0xFF066F2C), greenBackground(0xFFDAF1E2), greenClassic(0xFF089F3F);

QColor surfaceText() { return currentColorTheme().isClassic() ? QColor(Qt::white) : QColor(0, 0, 0, 222); }
QColor neutralChip() { return currentColorTheme().isClassic() ? QColor(Qt::white) : QColor(0, 0, 0, 31); }
QColor mutedText() { return currentColorTheme().secondaryText; }

QVBoxLayout *column(QWidget *owner, int spacing = 4) {
    auto *c = new QVBoxLayout(owner);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(spacing);
    return c;
}

QLabel *selectable(QLabel *label) {
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// An icon of 20, a gap and the text.
QWidget *iconTextRow(char32_t icon, const QString &text, const std::optional<TextStyle> &style = {}) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(iconLabel(icon, 20, currentColorTheme().mainText));
    QLabel *label = plainLabel(text, style.value_or(currentTextTheme().bodyMedium));
    label->setObjectName(QStringLiteral("deliveryInfoText"));
    layout->addWidget(label, 1);
    return row;
}

QLabel *semiBoldAfter(const QString &full, const QString &boldPart) {
    RichTextBuilder spans{.style = currentTextTheme().bodyMedium, .addSpaces = false};
    spans.spans = SimpleRichTextX::emphasizing(full, {boldPart}, &SimpleRichTextX::semiBold);
    return spans.build();
}

QWidget *fromWarehouseInfo(const QString &warehouseNames) {
    QLabel *label = semiBoldAfter(AppLocalizations::current().fromWarehouses(warehouseNames), warehouseNames);
    label->setObjectName(QStringLiteral("deliveryFromWarehouses"));
    label->setAlignment(Qt::AlignCenter);
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 5);
    return label;
}

QWidget *shippingInfo(const std::optional<DeliveryProviderWithMethod> &providerWithMethod,
                      const std::optional<QString> &dateText, const std::optional<QString> &timeslotLabel) {
    const AppLocalizations &t = AppLocalizations::current();
    const TextStyle muted = currentTextTheme().bodyMedium.withColor(mutedText());
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("deliveryShippingInfo"));
    QVBoxLayout *c = column(box);
    if (providerWithMethod) {
        c->addWidget(semiBoldAfter(t.withDeliveryProvider(providerWithMethod->provider.name),
                                   providerWithMethod->provider.name));
        c->addWidget(iconTextRow(lorrySymbol, providerWithMethod->method.name));
    } else {
        c->addWidget(plainLabel(t.noDeliveryProvider(), muted));
        c->addWidget(iconTextRow(lorrySymbol, t.noDeliveryMethod(), muted));
    }
    c->addWidget(iconTextRow(calendarSymbol, dateText.value_or(t.emptyDatePlaceholder())));
    if (timeslotLabel) c->addWidget(iconTextRow(clockSymbol, *timeslotLabel));
    return box;
}

QWidget *storePickupInfo(const std::optional<DateTime> &agreedPickupDate) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("deliveryStorePickupInfo"));
    QVBoxLayout *c = column(box);
    c->addWidget(plainLabel(t.pickUpInStore(), currentTextTheme().bodyMedium.withWeight(600)));
    c->addWidget(iconTextRow(calendarSymbol, agreedPickupDate ? formatDate(*agreedPickupDate) : t.emptyDatePlaceholder()));
    return box;
}

QWidget *addressInfo(const OrderDeliveryAddress &a) {
    const AppLocalizations &t = AppLocalizations::current();
    const TextStyle body = currentTextTheme().bodyMedium;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("deliveryAddressInfo"));
    QVBoxLayout *c = column(box, 2);
    RichTextBuilder to{.style = body, .selectable = true};
    to.spans << SimpleRichTextX::normal(t.to()) << SimpleRichTextX::semiBold(a.displayName);
    c->addWidget(to.build());
    if (!a.email.isEmpty()) c->addWidget(selectable(plainLabel(a.email, body)));
    c->addWidget(selectable(a.address.isEmpty() ? plainLabel(t.addressMissingPlaceholder(), body.withColor(mutedText()))
                                                : plainLabel(a.address, body)));
    c->addWidget(selectable(plainLabel(a.postalCode + u' ' + a.city, body)));
    if (!a.mobile.isEmpty()) c->addWidget(selectable(plainLabel(a.mobile, body)));
    return box;
}

QWidget *centred(QWidget *child) {
    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(child);
    layout->addStretch(1);
    return cell;
}

} // namespace

TouchChipLook deliveryStateChipLook(DeliveryStateENUM state) {
    const QString text = state == DeliveryStateENUM::unknown ? AppLocalizations::current().unknown() : label(state);
    switch (state) {
    case DeliveryStateENUM::notDelivered: return {text, orangeText, orangeBackground};
    case DeliveryStateENUM::new_: return {text, orangeText, neutralChip()};
    case DeliveryStateENUM::started: return {text, startedText, neutralChip()};
    case DeliveryStateENUM::inTransit: return {text, blueText, blueBackground};
    case DeliveryStateENUM::delivered:
        return {text, greenText, currentColorTheme().isClassic() ? greenClassic : greenBackground};
    case DeliveryStateENUM::unknown: break;
    }
    return {text, surfaceText(), neutralChip()};
}

QWidget *deliveryStateChip(DeliveryStateENUM state) {
    const TouchChipLook look = deliveryStateChipLook(state);
    auto *chip = new GlobalChipWidget(
        {.backgroundColor = look.background, .foregroundColor = look.foreground, .child = GlobalChipWidget::textChild(look.text)});
    chip->setObjectName(QStringLiteral("deliveryStateChip"));
    chip->setProperty("chipText", look.text);
    return chip;
}

QString deliveryQuantityText(qint64 hundredths) {
    if (hundredths % 100 == 0) return QString::number(hundredths / 100);
    QString text = QString::number(std::abs(hundredths) / 100) + u'.' +
                   QStringLiteral("%1").arg(std::abs(hundredths) % 100, 2, 10, QLatin1Char('0'));
    while (text.endsWith(u'0')) text.chop(1);
    return hundredths < 0 ? u'-' + text : text;
}

DeliveryOpenDialogHeaderWidget::DeliveryOpenDialogHeaderWidget(DeliveryOpenCubit *cubit, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("DeliveryOpenDialogHeaderWidget"));
    column_ = column(this, 0);
    cubit->listen(this, [this](const DeliveryOpenState &, const DeliveryOpenState &s) { rebuild(s); });
    rebuild(cubit->state());
}

void DeliveryOpenDialogHeaderWidget::rebuild(const DeliveryOpenState &s) {
    if (!s.data.isComplete()) return;
    auto look = std::make_tuple(s.order(), s.delivery().deliveryState, s.delivery().storePickup.has_value());
    if (look_ == look) return;
    look_ = look;
    if (row_) row_->deleteLater();
    const AppLocalizations &t = AppLocalizations::current();
    const Order &order = s.order();
    QString number = order.orderNumber;
    if (!order.voucherNumber.isEmpty()) number += QStringLiteral(" (") + order.voucherNumber + u')';
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    RichTextBuilder spans{.style = currentTextTheme().titleMedium};
    spans.spans << SimpleRichTextX::normal(s.delivery().storePickup ? t.changeDeliveryPickup() : t.delivery())
                << SimpleRichTextX::normal(t.outOf().toLower()) << SimpleRichTextX::normal(t.order().toLower())
                << SimpleRichTextX::semiBoldCopyable(number);
    title_ = spans.build();
    title_->setObjectName(QStringLiteral("deliveryHeaderTitle"));
    title_->setWordWrap(false);
    layout->addWidget(title_);
    layout->addWidget(deliveryStateChip(s.delivery().deliveryState));
    layout->addStretch(1);
    row_ = row;
    column_->addWidget(row);
}

DeliveryOpenDialogHeaderInfoRowWidget::DeliveryOpenDialogHeaderInfoRowWidget(DeliveryOpenCubit *cubit, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("DeliveryOpenDialogHeaderInfoRowWidget"));
    column_ = column(this, 0);
    cubit->listen(this, [this](const DeliveryOpenState &, const DeliveryOpenState &s) { rebuild(s); });
    rebuild(cubit->state());
}

void DeliveryOpenDialogHeaderInfoRowWidget::rebuild(const DeliveryOpenState &s) {
    if (!s.data.isComplete()) return;
    auto look = std::make_tuple(s.delivery(), s.order(), s.deliveryProviderWithMethod());
    if (look_ == look) return;
    look_ = look;
    if (box_) box_->deleteLater();
    const AppLocalizations &t = AppLocalizations::current();
    const OrderDelivery &d = s.delivery();
    const Order &order = s.order();

    auto *route = new QWidget;
    auto *routeRow = new QHBoxLayout(route);
    routeRow->setContentsMargins(0, 0, 0, 0);
    routeRow->setSpacing(8);
    const QColor arrowColor = currentColorTheme().mainText;
    routeRow->addWidget(centred(fromWarehouseInfo(d.warehouseNames())), 1);
    routeRow->addWidget(iconLabel(arrowForwardSymbol, 20, arrowColor));
    QWidget *middle = nullptr;
    if (d.storePickup) {
        middle = storePickupInfo(d.storePickup->agreedPickupDate);
    } else {
        middle = shippingInfo(s.deliveryProviderWithMethod(), d.dateText(), d.shipping.timeslot.label());
    }
    routeRow->addWidget(centred(middle), 1);
    routeRow->addWidget(iconLabel(arrowForwardSymbol, 20, arrowColor));
    routeRow->addWidget(centred(addressInfo(d.shipping.deliveryAddress)), 1);

    GlobalIntrinsicKeyValuesArgs facts;
    facts.keyStyle = currentTextTheme().bodyMedium.withWeight(700);
    factKeys_.clear();
    const auto fact = [&](const QString &key, const QString &value) {
        factKeys_ << key;
        facts.values.append(std::make_pair<QWidget *, QWidget *>(plainLabel(key, *facts.keyStyle),
                                                                 selectable(plainLabel(value, currentTextTheme().bodyMedium))));
    };
    fact(t.createdBy(), d.createdBy + QStringLiteral(" - ") + formatDateTime(d.createdAt));
    fact(t.lastModifiedBy(), d.lastModifiedBy + QStringLiteral(" - ") + formatDateTime(d.lastModifiedAt));
    fact(t.paid(), order.settleState == OrderSettleStateENUM::complete ? t.yes() : t.no());
    fact(t.orderOrderState(), label(order.orderState));
    if (!d.externalDeliveryReference.isEmpty()) fact(t.externalDeliveryReference(), d.externalDeliveryReference);
    if (!d.shipping.trackingNumber.isEmpty()) fact(t.trackingNumber(), d.shipping.trackingNumber);
    auto *factsWidget = new GlobalIntrinsicKeyValuesWidget(std::move(facts));
    factsWidget->setObjectName(QStringLiteral("deliveryFacts"));

    auto *box = new GlobalDialogHeaderBox({{2, route}, {1, factsWidget}});
    box_ = box;
    column_->addWidget(box);
}

DeliveryListItemBody::DeliveryListItemBody(const OrderItem &line, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DeliveryListItemBody"));
    const AppLocalizations &t = AppLocalizations::current();
    const TextStyle body = currentTextTheme().bodyMedium;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new GlobalImageWidget(line.coverImage.thumbnailUrl, 64));

    auto *nameBox = new QWidget;
    QVBoxLayout *names = column(nameBox, 2);
    QLabel *name = plainLabel(line.name, body);
    name->setWordWrap(true);
    names->addWidget(name);
    if (!line.note.isEmpty()) {
        auto *note = new QWidget;
        auto *noteRow = new QHBoxLayout(note);
        noteRow->setContentsMargins(0, 0, 0, 0);
        noteRow->setSpacing(4);
        noteRow->addWidget(iconLabel(noteSymbol, 16, currentColorTheme().mainText), 0, Qt::AlignTop);
        QLabel *text = plainLabel(line.note, body);
        text->setWordWrap(true);
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 3);
        noteRow->addWidget(text, 1);
        names->addWidget(note);
    }
    row->addWidget(nameBox, 2);
    row->addWidget(plainLabel(line.sku, body.withWeight(500)), 1);
    QLabel *warehouse = plainLabel(line.warehouseName, body.withWeight(500));
    warehouse->setWordWrap(true);
    warehouse->setMaximumHeight(warehouse->fontMetrics().lineSpacing() * 2);
    row->addWidget(warehouse, 1);
    QLabel *price = plainLabel(Price::fromInt(line.totalPrice).displayable(), body);
    price->setFixedWidth(120);
    row->addWidget(price);
    RichTextBuilder quantity{.style = body};
    quantity.spans << SimpleRichTextX::medium(deliveryQuantityText(line.quantityDelivered))
                   << SimpleRichTextX::normal(t.outOf().toLower())
                   << SimpleRichTextX::medium(deliveryQuantityText(line.quantityOrdered))
                   << SimpleRichTextX::normal(t.delivered().toLower());
    quantity_ = quantity.build();
    quantity_->setObjectName(QStringLiteral("deliveryLineQuantity"));
    quantity_->setFixedWidth(140);
    row->addWidget(quantity_);
}

} // namespace palvik
