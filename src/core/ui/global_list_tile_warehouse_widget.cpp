// The warehouse tile: label, quantity texts in two equal halves and the check's kept place.
#include "core/ui/global_list_tile_warehouse_widget.h"

#include "core/api_number_helpers.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_list_tile_widget.h"
#include "core/ui/global_widget_size_callback.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr QRgb checkGreen = 0xFF089F3F;

QLabel *quantityText(qint64 quantity, const QString &word) {
    QLabel *label = RichTextBuilder{.spans = {SimpleRichTextX::bold(intFromApiDecimalValueToString(quantity)),
                                              SimpleRichTextX::normal(word.toLower())}}
                        .build();
    label->setWordWrap(false);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

GlobalListTileWarehouseWidget::GlobalListTileWarehouseWidget(GlobalListTileWarehouseArgs args,
                                                             QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    const AppLocalizations &t = AppLocalizations::current();

    auto *trailing = new QWidget;
    trailing->setFixedWidth(trailingWidth);
    auto *row = new QHBoxLayout(trailing);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *halves = new QHBoxLayout;
    halves->setSpacing(0);
    if (args_.showStockQuantity) {
        stock_ = quantityText(args_.warehouse.quantityStock, t.inStock());
        stock_->setObjectName(QStringLiteral("warehouseStock"));
        halves->addWidget(stock_, 1);
    } else {
        halves->addStretch(1);
    }
    reserved_ = quantityText(args_.warehouse.quantityReserved, t.reserved());
    reserved_->setObjectName(QStringLiteral("warehouseReserved"));
    halves->addWidget(reserved_, 1);
    row->addLayout(halves, 1);
    row->addSpacing(12);
    auto *mark = new QLabel;
    setIcon(mark, Icons::check, 24, QColor::fromRgba(checkGreen));
    check_ = new GlobalVisibilityWidget(isChosen(), mark, trailing);
    check_->setObjectName(QStringLiteral("warehouseCheck"));
    row->addWidget(check_);

    tile_ = new GlobalListTileWidget({.touchLayout = false,
                                      .trailing = trailing,
                                      .onTap = args_.onTap,
                                      .title = selectWarehouseItemLabel(args_.warehouse),
                                      .subtitle = args_.subtitle},
                                     this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, args_.index == 0 ? 0 : 8, 0, 0);
    column->setSpacing(0);
    column->addWidget(tile_);
    setFocusProxy(tile_);
}

bool GlobalListTileWarehouseWidget::isChosen() const {
    return args_.selectedWarehouseUid == args_.warehouse.warehouseUid && args_.role == args_.selectedRole;
}

} // namespace palvik
