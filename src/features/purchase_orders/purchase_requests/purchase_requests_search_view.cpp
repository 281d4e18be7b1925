// The purchase requests view: the mode switch, its description and the two lists.
#include "features/purchase_orders/purchase_requests/purchase_requests_search_view.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/global_button_secondary.h"
#include "core/app_exception.h"
#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_pressable.h"
#include "core/ui/global_segmented_radio_buttons_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "data/repository/repositories.h"
#include "features/purchase_orders/purchase_requests/purchase_requests_filter_dialog.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace palvik {

namespace {

using ProductRow = PurchaseRequestProductExtended;
using OrderRow = PurchaseRequestOrderLine;

constexpr int lineIndent = 24;

const ListColumnConfig productNameColumn = columnFlex(3);
const ListColumnConfig suppliersColumn = columnFlex(3);
const ListColumnConfig purchaseOrdersColumn = columnFlex(4);
const ListColumnConfig ordersWithCustomerColumn = columnFlex(4);
const ListColumnConfig oldestColumn = columnWidth(160);
const ListColumnConfig orderCountColumn = {std::nullopt, 50, Qt::AlignCenter};
const ListColumnConfig quantityColumn = {std::nullopt, 60, Qt::AlignCenter};
const ListColumnConfig indentColumn = columnWidth(lineIndent);
const ListColumnConfig skuColumn = columnFlex(2);
const ListColumnConfig noteColumn = {3, std::nullopt, Qt::AlignCenter};
const ListColumnConfig orderHeadColumn = columnFlex(6);
const ListColumnConfig orderStoreColumn = columnFlex(3);

QString dateText(const DateTime &at) { return at.toQDateTime().toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")); }

QLabel *plain(const QString &text, int lines = 1, bool semiBold = false, std::optional<QColor> color = {}) {
    auto *label = new GlobalElidedLabel(text, lines);
    if (semiBold) {
        QFont f = label->font();
        f.setWeight(QFont::DemiBold);
        label->setFont(f);
    }
    if (color) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, *color);
        label->setPalette(p);
    }
    return label;
}

QWidget *column(QList<QWidget *> parts, int spacing = 0) {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *part : parts) layout->addWidget(part);
    return box;
}

QWidget *supplierChips(const QList<PurchaseRequestSupplier> &suppliers) {
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (const PurchaseRequestSupplier &s : suppliers)
        layout->addWidget(GlobalChipWidget::colorByNameHash(GlobalChipWidget::textChild(s.name), s.supplierUid, true));
    layout->addStretch(1);
    return box;
}

// A press surface that draws nothing of its own.
class PlainPressable final : public GlobalPressable {
protected:
    void paintEvent(QPaintEvent *) override {}
};

// The order number as a chip that copies it; the customer's name beside it when there is one.
class OrderNumberWithCustomerName final : public QWidget {
public:
    OrderNumberWithCustomerName(const QString &orderNumber, const QString &customerName) {
        setObjectName(QStringLiteral("orderNumberWithCustomerName"));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 8);
        layout->setSpacing(4);
        auto *copy = new PlainPressable;
        copy->setObjectName(QStringLiteral("orderNumberChip"));
        copy->setFocusPolicy(Qt::NoFocus);
        copy->setToolTip(AppLocalizations::current().clickToCopyOrderNumberTooltipMessage());
        auto *inside = new QHBoxLayout(copy);
        inside->setContentsMargins(0, 0, 0, 0);
        GlobalChipArgs chip;
        chip.backgroundColor = currentColorTheme().infoBackground;
        chip.child = GlobalChipWidget::textChild(orderNumber);
        chip.dense = true;
        inside->addWidget(new GlobalChipWidget(std::move(chip)));
        QObject::connect(copy, &QAbstractButton::clicked, copy, [orderNumber] {
            const AppLocalizations &t = AppLocalizations::current();
            GlobalClipboardCopyWithFeedbackWidget::copyWithFeedback(
                orderNumber, t.copiedFeedbackText(t.orderNumber() + QStringLiteral(" ") + orderNumber));
        });
        layout->addWidget(copy);
        if (!customerName.isEmpty()) {
            GlobalChipArgs name;
            name.backgroundColor = currentColorTheme().infoBackground;
            name.child = GlobalChipWidget::textChild(customerName);
            name.dense = true;
            layout->addWidget(new GlobalChipWidget(std::move(name)));
        }
        layout->addStretch(1);
    }
};

// The existing purchase orders that could still take a reservation, each with what is free.
QWidget *purchaseOrdersColumnOf(const ProductRow &row) {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    const AppLocalizations &t = AppLocalizations::current();
    for (const PurchaseOrder &po : row.purchaseOrders) {
        if (!po.isAvailableForReservation()) continue;
        const QString uid = row.product.productUid;
        const qint64 free = po.getQuantityOrderedOfItem(uid) - po.getQuantityReservedOfItem(uid);
        const bool covers = free >= row.product.totalQuantityOrdered;
        const QColor fg = covers ? QColor(0xFF066F2Cu) : QColor(0xFFC20A0Au);
        const QColor bg = covers ? QColor(0xFFDAF1E2u) : QColor(0xFFF8DDD7u);
        auto *inside = column({plain(po.purchaseNumber, 1, true, fg),
                               plain(t.availableToReserve(int(purchaseOrderAvailableToReserve(po, uid))).toLower(), 2,
                                     false, fg)});
        GlobalChipArgs chip;
        chip.backgroundColor = bg;
        chip.foregroundColor = fg;
        chip.child = inside;
        chip.dense = true;
        auto *w = new GlobalChipWidget(std::move(chip));
        w->setObjectName(QStringLiteral("purchaseOrderChip"));
        w->setProperty("covers", covers);
        w->setProperty("available", purchaseOrderAvailableToReserve(po, uid));
        layout->addWidget(w, 0, Qt::AlignLeft);
    }
    layout->addStretch(1);
    return box;
}

QWidget *withGapAbove(QWidget *content, int gap) {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, gap, 0, 2);
    layout->addWidget(content);
    return box;
}

// The order row above its lines: its box follows the selection of the order's loaded lines.
class PurchaseRequestOrderHeaderRow final : public QWidget {
public:
    PurchaseRequestOrderHeaderRow(PurchaseRequestsByOrderInfinitePaginationCubit *cubit, const PurchaseRequestOrderGroup &order)
        : cubit_(cubit), orderUid_(order.orderUid) {
        setObjectName(QStringLiteral("purchaseRequestOrderHeaderRow"));
        setProperty("orderUid", order.orderUid);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        QList<QWidget *> cells{listColumnCell(new OrderNumberWithCustomerName(order.orderNumber, order.customerDisplayName),
                                              orderHeadColumn),
                               listColumnCell(plain(dateText(order.createdAt)), oldestColumn),
                               listColumnCell(plain(order.storeName), orderStoreColumn)};
        GlobalListItemArgs item;
        item.child = new GlobalTouchListItemBodyColumnsWidget(cells);
        item.selectable = true;
        item.selected = PurchaseRequestsByOrderInfinitePaginationCubit::orderSelectionValue(cubit->state(), orderUid_);
        item.backgroundColor = QColor(0xFFF4EEE3u);
        QPointer<PurchaseRequestsByOrderInfinitePaginationCubit> c(cubit);
        const QString uid = orderUid_;
        item.onTap = [c, uid] {
            if (c) c->onOrderSelectionToggled(uid);
        };
        item.onSelectionToggle = item.onTap;
        item_ = new GlobalListItem(std::move(item));
        layout->addWidget(item_);
        cubit->listen(this, [this](const auto &, const auto &now) {
            item_->setSelected(PurchaseRequestsByOrderInfinitePaginationCubit::orderSelectionValue(now, orderUid_));
        });
    }
    GlobalListItem *item() const { return item_; }

private:
    QPointer<PurchaseRequestsByOrderInfinitePaginationCubit> cubit_;
    QString orderUid_;
    GlobalListItem *item_ = nullptr;
};

} // namespace

QString purchaseRequestQuantityText(qint64 hundredths) {
    if (hundredths % 100 == 0) return QString::number(hundredths / 100);
    return QString::number(double(hundredths) / 100.0, 'f', hundredths % 10 == 0 ? 1 : 2);
}

qint64 purchaseOrderAvailableToReserve(const PurchaseOrder &po, const QString &productUid) {
    const qint64 free = po.getQuantityOrderedOfItem(productUid) - po.getQuantityReservedOfItem(productUid);
    // Cut towards zero to whole units.
    return free / 100;
}

PurchaseRequestsSearchView::PurchaseRequestsSearchView(InfinitePaginationItemSelectionData<ProductCubit> productSelection,
                                                       InfinitePaginationItemSelectionData<OrderCubit> orderSelection,
                                                       QWidget *parent)
    : QWidget(parent), productSelection_(std::move(productSelection)), orderSelection_(std::move(orderSelection)) {
    setObjectName(QStringLiteral("purchaseRequestsSearchView"));
    const AppLocalizations &t = AppLocalizations::current();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(16);
    toggleSlot_ = new QWidget;
    new QHBoxLayout(toggleSlot_);
    toggleSlot_->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toggleSlot_, 0, Qt::AlignHCenter);
    buildToggle();

    auto *info = new QWidget;
    info->setObjectName(QStringLiteral("listModeDescription"));
    info->setAutoFillBackground(true);
    QPalette p = info->palette();
    p.setColor(QPalette::Window, currentColorTheme().infoBackground);
    info->setPalette(p);
    auto *infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(12, 8, 12, 8);
    infoRow->addWidget(iconLabel(Icons::infoOutline, 20, currentColorTheme().secondaryText));
    description_ = new QLabel;
    description_->setTextFormat(Qt::PlainText);
    description_->setWordWrap(true);
    infoRow->addWidget(description_, 1);
    layout->addWidget(info);

    listSlot_ = new QWidget;
    listSlot_->setObjectName(QStringLiteral("PurchaseRequestsList"));
    auto *slotLayout = new QVBoxLayout(listSlot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(listSlot_, 1);
    showList();
}

PurchaseRequestsSearchView::~PurchaseRequestsSearchView() {
    // Their builders read this view, which goes before the children would.
    delete productList_;
    delete orderList_;
}

PurchaseRequestsSearchView::ProductCubit *PurchaseRequestsSearchView::productCubit() const {
    return productList_ ? productList_->cubit() : nullptr;
}

PurchaseRequestsSearchView::OrderCubit *PurchaseRequestsSearchView::orderCubit() const {
    return orderList_ ? orderList_->cubit() : nullptr;
}

InfinitePaginationListViewBase *PurchaseRequestsSearchView::listView() const {
    if (productList_) return productList_;
    return orderList_;
}

void PurchaseRequestsSearchView::onListModeChanged(PurchaseRequestsListMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    buildToggle();
    showList();
}

void PurchaseRequestsSearchView::buildToggle() {
    const AppLocalizations &t = AppLocalizations::current();
    const bool hadFocus = toggle_ && toggle_->isAncestorOf(QApplication::focusWidget());
    // The segments show the selection they were made with: a new mode makes them anew.
    if (toggle_) {
        toggle_->hide();
        toggle_->deleteLater();
    }
    QList<RadioButtonOption<PurchaseRequestsListMode>> options{
        {PurchaseRequestsListMode::order, t.purchaseRequestsGroupedByOrder()},
        {PurchaseRequestsListMode::product, t.purchaseRequestsGroupedByProduct()}};
    auto *toggle = new GlobalSegmentedRadioButtonsWidget<PurchaseRequestsListMode>(
        options, mode_, [this](PurchaseRequestsListMode m) {
            // After the press has been handled: the pressed segment goes with the old toggle.
            QMetaObject::invokeMethod(this, [this, m] { onListModeChanged(m); }, Qt::QueuedConnection);
        });
    toggle->setFixedWidth(420);
    toggle_ = toggle;
    for (QWidget *segment : toggle_->segments()) segment->installEventFilter(this);
    toggleSlot_->layout()->addWidget(toggle_);
    if (hadFocus) toggle_->segments().value(mode_ == PurchaseRequestsListMode::order ? 0 : 1)->setFocus();
}

void PurchaseRequestsSearchView::showList() {
    const AppLocalizations &t = AppLocalizations::current();
    description_->setText(mode_ == PurchaseRequestsListMode::order ? t.purchaseRequestsGroupedByOrderDescription()
                                                                    : t.purchaseRequestsGroupedByProductDescription());
    // Leaving a mode ends its list and its state holder.
    delete productList_;
    delete orderList_;
    AppScope *scope = AppScope::of(this);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the purchase requests"));
    PurchaseRepository *repository = &scope->repositories().purchaseRepository();
    if (mode_ == PurchaseRequestsListMode::product) {
        ProductList::Args list;
        list.createCubit = [repository](QWidget *) {
            return SearchStateHolder<ProductCubit>::made(std::make_unique<ProductCubit>(*repository));
        };
        list.searchData.hideSearchField = true;
        list.searchData.onFilter = [this](QWidget *context) {
            if (ProductCubit *c = productCubit()) PurchaseRequestsFilterDialog::open(context, c);
        };
        list.selectionData = productSelection_;
        list.itemData.headerBuilder = [](QWidget *, bool allSelected, std::function<void()> toggleAll) {
            const AppLocalizations &t = AppLocalizations::current();
            QList<QWidget *> cells{
                listColumnCell(listColumnHeaderLabel(t.product()), productNameColumn),
                listColumnCell(listColumnHeaderLabel(t.suppliers()), suppliersColumn),
                listColumnCell(listColumnHeaderLabel(t.purchases()), purchaseOrdersColumn),
                listColumnCell(listColumnHeaderLabel(t.orderNumber() + QStringLiteral(" / ") + t.customer()),
                               ordersWithCustomerColumn),
                listColumnCell(listColumnHeaderLabel(t.oldestOrder()), oldestColumn),
                listColumnCell(listColumnHeaderLabel(t.orders()), orderCountColumn),
                listColumnCell(listColumnHeaderLabel(t.products()), quantityColumn)};
            cells.at(2)->setToolTip(t.customerReservationsProductPurchaseOrdersColumnTooltip());
            GlobalListHeaderArgs header;
            header.columns = new GlobalTouchListItemBodyColumnsWidget(cells);
            header.showSelectAll = true;
            header.allSelected = allSelected;
            header.onSelectAllToggle = std::move(toggleAll);
            return new GlobalListHeaderWidget(std::move(header));
        };
        list.itemData.itemBuilder = [this](QWidget *context, const InfinitePaginationItemBuilderData<ProductRow> &data) {
            return buildProductRow(context, data);
        };
        productList_ = new ProductList(listSlot_, std::move(list));
        listSlot_->layout()->addWidget(productList_);
    } else {
        OrderList::Args list;
        list.createCubit = [repository](QWidget *) {
            return SearchStateHolder<OrderCubit>::made(std::make_unique<OrderCubit>(*repository));
        };
        list.searchData.hideSearchField = true;
        list.searchData.onFilter = [this](QWidget *context) {
            if (OrderCubit *c = orderCubit()) PurchaseRequestsFilterDialog::open(context, c);
        };
        list.selectionData = orderSelection_;
        list.itemData.headerBuilder = [](QWidget *, bool allSelected, std::function<void()> toggleAll) {
            const AppLocalizations &t = AppLocalizations::current();
            QList<QWidget *> cells{listColumnCell(listColumnHeaderLabel(QString()), indentColumn),
                                   listColumnCell(listColumnHeaderLabel(t.product()), productNameColumn),
                                   listColumnCell(listColumnHeaderLabel(t.sku()), skuColumn),
                                   listColumnCell(listColumnHeaderLabel(t.suppliers()), suppliersColumn),
                                   listColumnCell(listColumnHeaderLabel(t.qty()), quantityColumn),
                                   listColumnCell(listColumnHeaderLabel(t.note()), noteColumn)};
            GlobalListHeaderArgs header;
            header.columns = new GlobalTouchListItemBodyColumnsWidget(cells);
            header.showSelectAll = true;
            header.allSelected = allSelected;
            header.onSelectAllToggle = std::move(toggleAll);
            return new GlobalListHeaderWidget(std::move(header));
        };
        list.itemData.itemBuilder = [this](QWidget *context, const InfinitePaginationItemBuilderData<OrderRow> &data) {
            return buildOrderLine(context, data);
        };
        orderList_ = new OrderList(listSlot_, std::move(list));
        listSlot_->layout()->addWidget(orderList_);
    }
}

QWidget *PurchaseRequestsSearchView::buildProductRow(QWidget *, const InfinitePaginationItemBuilderData<ProductRow> &data) {
    const ProductRow &row = data.item;
    auto *orders = new QWidget;
    auto *ordersColumn = new QVBoxLayout(orders);
    ordersColumn->setContentsMargins(0, 0, 0, 0);
    for (const PurchaseRequestOrder &order : row.product.orders)
        ordersColumn->addWidget(new OrderNumberWithCustomerName(order.orderNumber, order.customerDisplayName));
    QList<QWidget *> cells{
        listColumnCell(column({plain(row.product.productName, 2), plain(row.product.sku, 1, true)}), productNameColumn),
        listColumnCell(supplierChips(row.product.suppliers), suppliersColumn),
        listColumnCell(purchaseOrdersColumnOf(row), purchaseOrdersColumn),
        listColumnCell(orders, ordersWithCustomerColumn),
        listColumnCell(plain(dateText(row.product.oldestOrderCreatedAt)), oldestColumn),
        listColumnCell(plain(QString::number(row.product.orders.size())), orderCountColumn),
        listColumnCell(plain(purchaseRequestQuantityText(row.product.totalQuantityOrdered)), quantityColumn)};
    GlobalListItemArgs item;
    item.child = new GlobalTouchListItemBodyColumnsWidget(cells);
    item.selectable = true;
    item.selected = data.isSelected;
    item.autofocus = data.index == 0;
    QPointer<ProductCubit> c = productCubit();
    item.onTap = [c, row] {
        if (c) c->onItemSelectionToggled(row);
    };
    item.onSelectionToggle = item.onTap;
    auto *widget = new GlobalListItem(std::move(item));
    widget->setObjectName(QStringLiteral("purchaseRequestProductRow"));
    return withGapAbove(widget, 0);
}

QWidget *PurchaseRequestsSearchView::buildOrderLine(QWidget *, const InfinitePaginationItemBuilderData<OrderRow> &data) {
    OrderCubit *cubit = orderCubit();
    const OrderRow &row = data.item;
    const QString note = row.item.note.isEmpty() ? QStringLiteral("-") : row.item.note;
    QList<QWidget *> cells{listColumnCell(plain(row.item.productName, 2), productNameColumn),
                           listColumnCell(plain(row.item.sku, 1, true), skuColumn),
                           listColumnCell(supplierChips(row.item.suppliers), suppliersColumn),
                           listColumnCell(plain(purchaseRequestQuantityText(row.item.quantityOrdered)), quantityColumn),
                           listColumnCell(plain(note, 2), noteColumn)};
    GlobalListItemArgs item;
    item.child = new GlobalTouchListItemBodyColumnsWidget(cells);
    item.selectable = true;
    item.selected = data.isSelected;
    item.autofocus = data.index == 0;
    QPointer<OrderCubit> c(cubit);
    item.onTap = [c, row] {
        if (c) c->onItemSelectionToggled(row);
    };
    item.onSelectionToggle = item.onTap;
    auto *line = new GlobalListItem(std::move(item));
    line->setObjectName(QStringLiteral("purchaseRequestOrderLine"));
    line->setProperty("orderItemUid", row.item.orderItemUid);
    auto *indented = new QWidget;
    auto *indentRow = new QHBoxLayout(indented);
    indentRow->setContentsMargins(lineIndent, 0, 0, 0);
    indentRow->addWidget(line);

    // The order's row comes first when the row shown before belongs to another order.
    bool newOrder = data.index == 0;
    if (cubit && data.index > 0) {
        const auto &s = cubit->state();
        const QList<OrderRow> &shown = s.onlyDisplaySelectedItems ? s.selectedItems : s.result.allItems;
        newOrder = data.index > shown.size() || shown.at(data.index - 1).order.orderUid != row.order.orderUid;
    }
    if (!newOrder || !cubit) return withGapAbove(indented, 0);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->setSpacing(4);
    layout->addWidget(new PurchaseRequestOrderHeaderRow(cubit, row.order));
    layout->addWidget(indented);
    return box;
}

bool PurchaseRequestsSearchView::eventFilter(QObject *watched, QEvent *event) {
    // Arrow Down on the mode switch goes to the list's toolbar (its filter button).
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        InfinitePaginationListViewBase *list = listView();
        if (QWidget *filter = list ? list->filterButton() : nullptr) {
            filter->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace palvik
