// The line-sorting button and its popover.
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_item_sort_button_widget.h"

#include "core/color_theme.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_popover.h"
#include "core/ui/global_radio_list_tile_widget.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t iconSort = 0xE164;
constexpr int tileWidth = 220;

using Tile = GlobalRadioListTileWidget<PurchaseOrderItemSortingSetting>;

QLabel *plain(const QString &text) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

QCoro::Task<> PurchaseOrderItemSortButtonWidget::showSortingPopover(QPointer<QWidget> anchor,
                                                                   QPointer<PurchaseOrderOpenCubit> cubit) {
    if (!anchor || !cubit) co_return;
    std::function<QWidget *(QWidget *)> builder = [cubit](QWidget *popover) -> QWidget * {
        return cubit ? buildPopoverContent(cubit, popover) : new QWidget(popover);
    };
    co_await GlobalPopover::show<bool>(anchor, std::move(builder), PopoverDirection::bottom);
}

PurchaseOrderItemSortButtonWidget::PurchaseOrderItemSortButtonWidget(PurchaseOrderOpenCubit &cubit, QWidget *parent)
    : QAbstractButton(parent), cubit_(&cubit) {
    setObjectName(QStringLiteral("purchaseOrderItemSortButton"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(AppLocalizations::current().sorting());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (cubit_) startUnawaited(showSortingPopover(this, cubit_), this);
    });
}

QWidget *PurchaseOrderItemSortButtonWidget::buildPopoverContent(PurchaseOrderOpenCubit *cubit, QWidget *parent) {
    auto *content = new QWidget(parent);
    content->setObjectName(QStringLiteral("purchaseOrderItemSortingPopover"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    QLabel *heading = plain(AppLocalizations::current().sorting());
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    const PurchaseOrderItemSortingSetting current = cubit->state().itemSortingSetting;
    QList<Tile *> tiles;
    QPointer<PurchaseOrderOpenCubit> held(cubit);
    for (PurchaseOrderItemSortingSetting setting : purchaseOrderItemSortingSettings()) {
        Tile::Args args;
        args.value = setting;
        args.groupValue = current;
        args.autofocus = setting == current;
        args.dense = true;
        args.title = plain(label(setting));
        args.onChanged = [held](std::optional<PurchaseOrderItemSortingSetting> chosen) {
            // The same order again changes nothing: the holder drops an equal state.
            if (held && chosen) held->onItemSortingSettingChanged(*chosen);
        };
        auto *tile = new Tile(std::move(args));
        tile->setObjectName(QStringLiteral("sortingSetting"));
        tile->setMinimumWidth(tileWidth);
        tiles << tile;
        rows->addWidget(tile);
    }
    column->addWidget(new GlobalKeyboardTraversalWidget(list, {}));
    // The rows follow the holder's setting while the popover is open.
    cubit->listen(content, [tiles](const PurchaseOrderOpenState &previous, const PurchaseOrderOpenState &now) {
        if (previous.itemSortingSetting == now.itemSortingSetting) return;
        for (Tile *tile : tiles) tile->setGroupValue(now.itemSortingSetting);
    });
    return content;
}

void PurchaseOrderItemSortButtonWidget::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const ColorTheme &colors = currentColorTheme();
    painter.setFont(iconFont(20));
    painter.setPen(colors.headerForeground);
    painter.drawText(rect(), Qt::AlignCenter, QString::fromUcs4(&iconSort, 1));
}

} // namespace palvik
