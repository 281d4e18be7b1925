// The store and warehouse pages of the stock history.
#include "features/report/warehouse_history/reports_select_store_widget.h"

#include "core/focus/focus_node.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/table/global_table_header_widget.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalTableHeaderWidget *oneColumnHeader(const QString &title) {
    return new GlobalTableHeaderWidget({.cells = {GlobalTableCell::ofFlex(1, new QLabel(title))}});
}

template <typename Layout, typename Item>
typename Layout::Args nameTableArgs(const QString &title, std::function<void(const Item &)> onChosen) {
    typename Layout::Args args;
    args.autofocusFirstRow = true;
    args.header = oneColumnHeader(title);
    args.bannerOnError = true;
    args.rowOptions.cellsBuilder = [](const Item &item, bool) {
        return QList<GlobalTableCell>{GlobalTableCell::ofFlex(1, new GlobalElidedLabel(item.name, 1))};
    };
    args.rowOptions.onTap = std::move(onChosen);
    return args;
}

} // namespace

ReportsSelectStoreWidget::ReportsSelectStoreWidget(StoreRepository &repository,
                                                   std::function<void(const Store &)> onStoreSelected,
                                                   QWidget *parent)
    : QWidget(parent) {
    cubit_ = new StorePaginationCubit(repository, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    layout_ = new Layout(nameTableArgs<Layout, Store>(AppLocalizations::current().store(), std::move(onStoreSelected)),
                         this);
    column->addWidget(layout_);
}

WarehouseHistorySelectWarehouseWidget::WarehouseHistorySelectWarehouseWidget(
    WarehouseRepository &repository, QString storeUid, std::function<void()> onBack,
    std::function<void(const Warehouse &)> onWarehouseSelected, QWidget *parent)
    : QWidget(parent) {
    cubit_ = new WarehousePaginationCubit(std::move(storeUid), repository, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QWidget;
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    GlobalKeyboardHandlerConfig keys;
    keys.onBackspacePressedDown = [onBack] {
        if (onBack) onBack();
        return KeyResult::handled;
    };
    auto *handler = new GlobalKeyboardHandlerWidget(inner, keys, this);
    column->addWidget(handler);
    layout_ = new Layout(nameTableArgs<Layout, Warehouse>(AppLocalizations::current().warehouse(),
                                                          std::move(onWarehouseSelected)),
                         inner);
    innerColumn->addWidget(layout_);
}

} // namespace palvik
