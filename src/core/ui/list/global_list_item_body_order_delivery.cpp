// The order line and delivery choice bodies.
#include "core/ui/list/global_list_item_body_order_delivery.h"

#include "core/color_theme.h"
#include "core/price.h"
#include "core/service_type_icons.h"
#include "core/ui/global_breadcrumbs_widget.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_choice_row.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_image_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/wrap/global_wrap_item.h"
#include "core/ui/wrap/global_wrap_item_bodies.h"
#include "data/models/order/order_item.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

namespace {

const QColor blueText(0xFF001B9F), blueBackground(0xFFE5E9FC);

// A radio mark that only shows: no focus, clicks go through to the row.
class RadioMark final : public QWidget {
public:
    explicit RadioMark(bool on) : on_(on) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(ChoiceMarks::boxSize + 4, ChoiceMarks::boxSize + 4);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const ColorTheme &colors = currentColorTheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        ChoiceMarks::paintRadio(p, QRectF(2, 2, ChoiceMarks::boxSize, ChoiceMarks::boxSize), on_,
                                colors.checkboxUnselected(), colors.primary);
    }

private:
    bool on_;
};

QWidget *blueChip(QLabel *label) {
    return new GlobalChipWidget({.backgroundColor = blueBackground, .foregroundColor = blueText, .child = label, .dense = true});
}

QLabel *priceText(const QString &prefix, qint64 price) {
    RichTextBuilder spans{.style = currentTextTheme().bodyMedium, .addSpaces = false};
    if (!prefix.isEmpty()) spans.spans << SimpleRichTextX::normal(prefix);
    spans.spans << SimpleRichTextX::semiBold(Price::fromInt(price).displayable());
    QLabel *label = spans.build();
    label->setWordWrap(false);
    return label;
}

QWidget *dateColumn(const DateTime &date) {
    auto *box = new QWidget;
    auto *c = new QVBoxLayout(box);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(0);
    c->addWidget(plainLabel(AppLocalizations::current().deliveryDate(), currentTextTheme().bodySmall));
    c->addWidget(plainLabel(formatDate(date), currentTextTheme().bodyMedium));
    return box;
}

} // namespace

GlobalListItemBodyOrderItemBasic::GlobalListItemBodyOrderItemBasic(const OrderItem &item, int imageSize,
                                                                   QWidget *parent)
    : QWidget(parent) {
    auto *r = new QHBoxLayout(this);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(8);
    r->addWidget(new GlobalImageWidget(item.coverImage.thumbnailUrl, imageSize));
    auto *texts = new QWidget;
    auto *c = new QVBoxLayout(texts);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(0);
    auto *name = new GlobalElidedLabel(item.name, 2);
    applyTextStyle(name, currentTextTheme().titleMedium);
    c->addWidget(name);
    c->addWidget(plainLabel(item.sku, currentTextTheme().bodyMedium.withWeight(700)));
    r->addWidget(texts, 1);
}

GlobalListItemBodyOrderDeliveryOption::GlobalListItemBodyOrderDeliveryOption(
    const OrderDeliveryOption &option, const std::optional<QString> &selectedFreightProductUid,
    std::function<void()> onInfo, QWidget *parent)
    : QWidget(parent), marked_(selectedFreightProductUid == option.freightProductUid) {
    auto *r = new QHBoxLayout(this);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(16);
    r->addWidget(new RadioMark(marked_));
    auto *name = new GlobalElidedLabel(option.freightProductName, 2);
    applyTextStyle(name, currentTextTheme().titleMedium);
    r->addWidget(name, 1);
    if (const auto lowest = option.lowestPrice()) {
        // "from " and the price as the catalogue words it, the price semi-bold.
        const QString price = Price::fromInt(*lowest).displayable();
        const QString whole = AppLocalizations::current().fromPrice(price);
        price_ = priceText(whole.left(whole.lastIndexOf(price)), *lowest);
        r->addWidget(blueChip(price_));
    }
    auto *info = new KitIconPressable(Icons::infoOutline, 20, false);
    info->setFocusPolicy(Qt::NoFocus);
    info->setFixedSize(32, 32);
    connect(info, &QAbstractButton::clicked, this, [onInfo = std::move(onInfo)] {
        if (onInfo) onInfo();
    });
    info_ = info;
    r->addWidget(info);
}

GlobalListItemBodyOrderDeliveryChoice::GlobalListItemBodyOrderDeliveryChoice(bool marked, Texts texts, qint64 price,
                                                                             QWidget *parent)
    : QWidget(parent), marked_(marked), price_(priceText(QString(), price)), window_(texts.second) {
    auto *r = new QHBoxLayout(this);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(0);
    r->addWidget(new RadioMark(marked));
    r->addSpacing(16);
    r->addWidget(texts.first, 1);
    r->addWidget(blueChip(price_));
}

bool GlobalListItemBodyOrderDeliveryOptionAddress::showsTimeWindow(const DeliveryOptionAddress &option) {
    const QString midnight = QStringLiteral("00:00");
    return !option.startTime.isEmpty() && !option.endTime.isEmpty() &&
           !(option.startTime == midnight && option.endTime == midnight);
}

namespace {
std::pair<QWidget *, QLabel *> addressTexts(const DeliveryOptionAddress &option) {
    auto *box = new QWidget;
    auto *c = new QVBoxLayout(box);
    c->setContentsMargins(0, 0, 0, 0);
    c->addWidget(dateColumn(option.deliveryDate));
    QLabel *window = nullptr;
    if (GlobalListItemBodyOrderDeliveryOptionAddress::showsTimeWindow(option)) {
        window = plainLabel(option.startTime + QStringLiteral(" - ") + option.endTime,
                            currentTextTheme().bodyMedium.withWeight(700));
        c->addWidget(window);
    }
    return {box, window};
}

QWidget *pickupTexts(const DeliveryOptionPickupPoint &option) {
    auto *box = new QWidget;
    auto *c = new QVBoxLayout(box);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(0);
    auto *name = new GlobalElidedLabel(option.name, 2);
    applyTextStyle(name, currentTextTheme().titleMedium);
    c->addWidget(name);
    c->addWidget(plainLabel(option.address + QStringLiteral(", ") + option.postalCode + QStringLiteral(" ") + option.city,
                            currentTextTheme().bodyMedium));
    c->addSpacing(8);
    c->addWidget(dateColumn(option.deliveryDate));
    return box;
}
} // namespace

GlobalListItemBodyOrderDeliveryOptionAddress::GlobalListItemBodyOrderDeliveryOptionAddress(
    const DeliveryOptionAddress &option, const std::optional<DeliveryOptionAddress> &selected, QWidget *parent)
    : GlobalListItemBodyOrderDeliveryChoice(selected == option, addressTexts(option), option.price, parent) {}

GlobalListItemBodyOrderDeliveryOptionParcel::GlobalListItemBodyOrderDeliveryOptionParcel(
    const DeliveryOptionParcel &option, const std::optional<DeliveryOptionParcel> &selected, QWidget *parent)
    : GlobalListItemBodyOrderDeliveryChoice(selected == option, {dateColumn(option.deliveryDate), nullptr}, option.price,
                                            parent) {}

GlobalListItemBodyOrderDeliveryOptionPickupPoint::GlobalListItemBodyOrderDeliveryOptionPickupPoint(
    const DeliveryOptionPickupPoint &option, const std::optional<DeliveryOptionPickupPoint> &selected,
    QWidget *parent)
    : GlobalListItemBodyOrderDeliveryChoice(selected == option, {pickupTexts(option), nullptr}, option.price, parent) {}

QList<ServiceProduct> GlobalListItemBodyOrderDeliveryProductServices::servicesOf(
    const OrderDeliveryServiceProduct &services, const OrderItem &item) {
    QList<ServiceProduct> out;
    for (const ServiceProductWithType &s : services.allServiceProductsWithType())
        out << ServiceProduct{.orderItemUid = item.orderItemUid,
                              .productUid = item.productUid,
                              .quantity = item.quantityOrdered,
                              .serviceProductUid = s.storeProduct.productUid,
                              .serviceProductName = s.storeProduct.name,
                              .serviceType = s.type == OrderDeliveryServiceProductTypeENUM::freight ? ServiceTypeENUM::freight
                                                                                                    : ServiceTypeENUM::value};
    return out;
}

GlobalListItemBodyOrderDeliveryProductServices::GlobalListItemBodyOrderDeliveryProductServices(
    const OrderDeliveryServiceProduct &services, const OrderItem &item,
    GlobalListItemBodyOrderDeliveryProductServicesArgs args, QWidget *parent)
    : QWidget(parent) {
    auto *c = new QVBoxLayout(this);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(8);
    c->addWidget(new GlobalListItemBodyOrderItemBasic(item, 64));
    auto *wrap = new QWidget;
    auto *flow = new KitFlowLayout(wrap, 8, 8);
    const QList<ServiceProductWithType> products = services.allServiceProductsWithType();
    const QList<ServiceProduct> chosen = servicesOf(services, item);
    for (qsizetype i = 0; i < products.size(); ++i) {
        const ServiceProduct service = chosen[i];
        const QString uid = service.serviceProductUid;
        auto *tile = new GlobalWrapItem(
            {.type = WrapItemTypeENUM::storeProduct,
             .child = new GlobalWrapItemBodyStoreProduct(products[i].storeProduct),
             .onTap = [onToggle = args.onToggle, service] {
                 if (onToggle) onToggle(service);
             },
             .onOption = [onInfo = args.onProductInfo, uid] {
                 if (onInfo) onInfo(uid);
             },
             .selected = args.selected.contains(service),
             .selectionType = SelectionTypeENUM::checkbox});
        tiles_ << tile;
        flow->addWidget(tile);
    }
    c->addWidget(wrap);
}

} // namespace palvik
