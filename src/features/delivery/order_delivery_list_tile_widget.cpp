// The delivery tile of the sale and its body.
#include "features/delivery/order_delivery_list_tile_widget.h"

#include "core/color_theme.h"
#include "core/ui/global_custom_list_tile_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

OrderDeliveryListTileBodyWidget::OrderDeliveryListTileBodyWidget(const OrderDeliveryWithDetails &details,
                                                                 bool showProducts, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("OrderDeliveryListTileBody"));
    const AppLocalizations &t = AppLocalizations::current();
    const OrderDelivery &delivery = details.delivery;
    const OrderDeliveryAddress &address = delivery.shipping.deliveryAddress;
    QList<std::pair<QString, QString>> rows = {
        {t.deliveryDate(), delivery.dateText().value_or(QString())},
        {t.deliveryMethod(),
         details.providerWithMethod ? details.providerWithMethod->label() : t.deliveryOptionDeliverLaterOrReserve()},
        {t.fromWarehouse(), delivery.warehouseNames()},
        {t.toAddress(), address.displayName + u'\n' + formatAddress(address.address, address.city, address.postalCode)},
    };
    if (const QList<QString> skus = delivery.productSkus(); showProducts && !skus.isEmpty())
        rows.append({t.productsOnDelivery(), QStringList(skus).join(QStringLiteral(", "))});
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 4);
    const TextStyle body = currentTextTheme().bodyMedium;
    int r = 0;
    for (const auto &[key, value] : rows) {
        QLabel *k = plainLabel(key + u':', body.withWeight(700));
        QLabel *v = plainLabel(value, body);
        v->setWordWrap(true);
        grid->addWidget(k, r, 0, Qt::AlignTop);
        grid->addWidget(v, r, 1, Qt::AlignTop);
        rows_ << key + u'|' + value;
        ++r;
    }
}

OrderDeliveryListTileWidget::OrderDeliveryListTileWidget(OrderDeliveryListTileArgs args, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("OrderDeliveryListTile"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    const ColorTheme &colors = currentColorTheme();
    if (args.selected) {
        // Shows the choice only; the tile takes the press.
        radio_ = iconLabel(*args.selected ? 0xE837 : 0xE836, 24, colors.mainText); // radio on / off
        radio_->setObjectName(QStringLiteral("OrderDeliveryListTileRadio"));
        radio_->setFocusPolicy(Qt::NoFocus);
        radio_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(radio_, 0, Qt::AlignTop);
    }
    auto *middle = new QVBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(plainLabel(args.title, currentTextTheme().bodyLarge.withWeight(700)));
    body_ = new OrderDeliveryListTileBodyWidget(args.delivery, false);
    middle->addWidget(body_);
    if (args.itemsCaret) middle->addWidget(args.itemsCaret);
    row->addLayout(middle, 1);
    if (args.onTap && !args.selected) {
        chevron_ = iconLabel(0xE5CC, 24, colors.mainText); // chevron right
        chevron_->setObjectName(QStringLiteral("OrderDeliveryListTileChevron"));
        row->addWidget(chevron_, 0, Qt::AlignVCenter);
    }
    column->addLayout(row);
    if (args.notes) column->addWidget(args.notes);
    GlobalCustomListTileArgs tile;
    tile.content = content;
    if (args.onTap)
        tile.onTap = [onTap = args.onTap, delivery = args.delivery] { onTap(delivery); };
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new GlobalCustomListTileWidget(tile));
}

} // namespace palvik
