// The items sections: grouping, titles, title-bar summaries and the column header.
#include "core/ui/orders/global_order_items_sections_widget.h"

#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/price.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace palvik {
namespace {

namespace Col = GlobalOrderItemColumns;
using Kind = OrderItemGroupKind;

bool isPickup(const std::optional<OrderDeliveryWithDetails> &details) {
    return details && details->delivery.storePickup.has_value();
}

QWidget *columnHeader(GlobalOrderItemsViewMode mode) {
    const AppLocalizations &l10n = AppLocalizations::current();
    // The labels take the header's own text style.
    const auto cell = [&](const ListColumnConfig &config, const QString &text) {
        QLabel *label = plainLabel(text);
        label->setAlignment(config.alignment);
        label->setWordWrap(true); // "Handed out" in the narrow compact column
        return GlobalListItemBodyColumnWidget::of(config, label);
    };
    QList<QWidget *> columns;
    if (mode == GlobalOrderItemsViewMode::normal)
        columns = {cell(Col::image, QString()),          cell(Col::product, l10n.product()),
                   cell(Col::quantity, l10n.qty()),      cell(Col::warehouse, l10n.deliveryFrom()),
                   cell(Col::delivered, l10n.deliveredOut()), cell(Col::price, l10n.price())};
    else
        columns = {cell(Col::quantity, l10n.qty()), cell(Col::product, l10n.deliveryFrom()),
                   cell(Col::deliveredCompact, l10n.deliveredOut()), cell(Col::priceCompact, l10n.price())};
    return new GlobalListHeaderWidget({.columns = new GlobalTouchListItemBodyColumnsWidget(columns)});
}

} // namespace

std::optional<OrderDeliveryWithDetails>
GlobalOrderItemsSectionsWidget::deliveryOf(const OrderItemGroup &group,
                                           const AsyncData<QList<OrderDeliveryWithDetails>> &deliveries) {
    if (group.kind != Kind::delivery || !group.deliveryUid || !deliveries.data) return std::nullopt;
    for (const OrderDeliveryWithDetails &entry : *deliveries.data)
        if (entry.delivery.deliveryUid == *group.deliveryUid) return entry;
    return std::nullopt;
}

bool GlobalOrderItemsSectionsWidget::isGroupDelivered(const OrderItemGroup &group) {
    bool anyDelivered = false;
    for (const OrderItemLine &line : group.lines) {
        const OrderItem &item = line.item;
        const bool nothingLeft = item.quantityDelivered == 0 &&
                                 (item.quantityOrdered == 0 || item.quantityOrdered == item.quantityCredited);
        if (item.isAllDeliveredToCustomer())
            anyDelivered = true;
        else if (!nothingLeft)
            return false;
    }
    return anyDelivered;
}

QString GlobalOrderItemsSectionsWidget::sectionTitle(const OrderItemGroup &group,
                                                     const std::optional<OrderDeliveryWithDetails> &details) {
    const AppLocalizations &l10n = AppLocalizations::current();
    switch (group.kind) {
    case Kind::deliveredFromStore:
        return l10n.deliveredFromStore();
    case Kind::toBeCollected:
        return l10n.toBeCollected();
    case Kind::deliverAtPayment:
        return l10n.deliverAtPayment();
    case Kind::pickUpLater:
        return l10n.pickUpLater();
    case Kind::delivery:
        break;
    }
    const bool pickup = isPickup(details);
    if (isGroupDelivered(group)) return pickup ? l10n.collected() : l10n.deliveryStateDelivered();
    if (!pickup) return l10n.beingDelivered();
    const std::optional<DateTime> agreed = details->delivery.storePickup->agreedPickupDate;
    if (!agreed) return l10n.toBeCollected();
    return l10n.pickUpOnDate(DateTimeX::toUserFacedTime(agreed, true));
}

QStringList GlobalOrderItemsSectionsWidget::deliverySummary(const OrderItemGroup &,
                                                            const OrderDeliveryWithDetails &details) {
    if (isPickup(details)) return {};
    const OrderDelivery &delivery = details.delivery;
    QStringList texts;
    if (details.providerWithMethod) texts.append(details.providerWithMethod->label());
    if (const std::optional<QString> date = delivery.dateText()) {
        QString text = *date;
        if (const std::optional<QString> slot = delivery.shipping.timeslot.label())
            text += QStringLiteral(" (") + *slot + QLatin1Char(')');
        texts.append(text);
    }
    if (const std::optional<OrderItem> freight = delivery.freightOrderItem())
        texts.append(Price::fromInt(freight->totalPrice).displayable());
    if (!delivery.shipping.deliveryAddress.isEmpty()) texts.append(delivery.shipping.deliveryAddress.displayAddress());
    if (!delivery.shipping.trackingNumber.isEmpty())
        texts.append(AppLocalizations::current().trackingNumber() + QLatin1Char(' ') + delivery.shipping.trackingNumber);
    return texts;
}

GlobalOrderItemsSectionsWidget::GlobalOrderItemsSectionsWidget(GlobalOrderItemsSectionsArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("globalOrderItemsSections"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
}

void GlobalOrderItemsSectionsWidget::setDeliveriesAndStock(AsyncData<QList<OrderDeliveryWithDetails>> deliveries,
                                                           AsyncData<QList<ItemStockInfo>> stockInfo) {
    args_.deliveries = std::move(deliveries);
    args_.stockInfo = std::move(stockInfo);
    built_ = false;
    if (!isVisible() || rebuildQueued_) return;
    rebuildQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            rebuildQueued_ = false;
            if (!built_) build();
        },
        Qt::QueuedConnection);
}

const GlobalOrderItemsSectionsWidget &GlobalOrderItemsSectionsWidget::built() const {
    if (!built_) const_cast<GlobalOrderItemsSectionsWidget *>(this)->build();
    return *this;
}

void GlobalOrderItemsSectionsWidget::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    const GlobalOrderItemsViewMode mode = orderItemsViewModeFromAvailableWidth(event->size().width());
    if (mode != mode_) {
        mode_ = mode;
        built_ = false;
    }
    if (!built_) build();
}

void GlobalOrderItemsSectionsWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!built_) build();
}

QWidget *GlobalOrderItemsSectionsWidget::suffix(int index, const OrderItemGroup &group,
                                               const std::optional<OrderDeliveryWithDetails> &details) {
    const ColorTheme &colors = currentColorTheme();
    const TextStyle style = currentTextTheme().bodyMedium.withWeight(400).withColor(colors.secondaryText);
    QStringList texts{AppLocalizations::current().orderLineCount(int(group.lines.size()))};
    if (details) texts.append(deliverySummary(group, *details));
    const QString text = texts.join(QStringLiteral(" | "));
    suffixTexts_.append(text);

    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *label = new GlobalElidedLabel(text, 1);
    applyTextStyle(label, style);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label, 1);
    editDate_.append(nullptr);
    openDelivery_.append(nullptr);
    if (group.kind != OrderItemGroupKind::delivery) return w;
    if (!details) {
        if (args_.deliveries.isInProgress()) {
            row->addSpacing(8);
            row->addWidget(new GlobalWorkingIndicatorWidget(16), 0, Qt::AlignVCenter);
        }
        return w;
    }
    const OrderDeliveryWithDetails delivery = *details;
    if (args_.onEditDeliveryDate && !isGroupDelivered(group)) {
        const auto onEdit = args_.onEditDeliveryDate;
        auto *edit = new GlobalButtonText({.icon = 0xEBCC, // calendar month
                                           .onPressed = [onEdit, delivery] { onEdit(delivery); },
                                           .compact = true});
        editDate_[index] = edit;
        row->addWidget(edit, 0, Qt::AlignVCenter);
    }
    if (args_.onOpenDelivery) {
        const auto onOpen = args_.onOpenDelivery;
        auto *open = new GlobalButtonText({.icon = 0xE89E, // open in new window
                                           .onPressed = [onOpen, delivery] { onOpen(delivery); },
                                           .compact = true});
        openDelivery_[index] = open;
        row->addWidget(open, 0, Qt::AlignVCenter);
    }
    return w;
}

void GlobalOrderItemsSectionsWidget::build() {
    built_ = true;
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    sections_.clear();
    suffixTexts_.clear();
    rows_.clear();
    editDate_.clear();
    openDelivery_.clear();
    header_ = nullptr;

    content_ = new QWidget;
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const std::optional<QSet<QString>> groupable =
        args_.deliveries.data ? std::optional<QSet<QString>>(groupableDeliveryUids(*args_.deliveries.data))
                              : std::nullopt;
    const QList<OrderItemGroup> groups = groupOrderItems(groupable, args_.lines, args_.groupingMode);
    for (const OrderItemGroup &group : groups) {
        const int index = int(sections_.size());
        const std::optional<OrderDeliveryWithDetails> details = deliveryOf(group, args_.deliveries);
        auto *body = new QWidget;
        auto *lines = new QVBoxLayout(body);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(0);
        if (index == 0) {
            header_ = static_cast<GlobalListHeaderWidget *>(columnHeader(mode_));
            lines->addWidget(header_);
            lines->addSpacing(4);
        }
        QList<GlobalOrderItemRowWidget *> rows;
        for (const OrderItemLine &line : group.lines) {
            auto *row = new GlobalOrderItemRowWidget({.order = args_.order,
                                                      .line = line,
                                                      .viewMode = mode_,
                                                      .showGrossProfit = args_.showGrossProfit,
                                                      .showSellerName = args_.showSellerName,
                                                      .stockInfo = args_.stockInfo,
                                                      .creditedOrders = args_.creditedOrders,
                                                      .onOpenOrder = args_.onOpenOrder});
            rows.append(row);
            lines->addWidget(row);
        }
        rows_.append(rows);
        auto *section = new GlobalSectionWidget(sectionTitle(group, details), body, suffix(index, group, details));
        section->setProperty("sectionTitle", sectionTitle(group, details));
        sections_.append(section);
        column->addWidget(section);
    }
    layout_->addWidget(content_);
}

QStringList GlobalOrderItemsSectionsWidget::sectionTitles() const {
    QStringList out;
    for (const GlobalSectionWidget *section : sections())
        out.append(section->property("sectionTitle").toString());
    return out;
}

QStringList GlobalOrderItemsSectionsWidget::suffixTexts() const { return built().suffixTexts_; }

} // namespace palvik
