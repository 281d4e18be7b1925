// The dialog of the lines missing a serial number.
#include "features/payment/order_items_missing_serial_number_dialog.h"

#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_order_delivery.h"
#include "features/sale/sale_services.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <algorithm>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

void detach(QCoro::Task<> task) {
    [](QCoro::Task<> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(task));
}

QScrollArea *makeList() {
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("MissingSerialNumberList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    scroll->setWidget(column);
    return scroll;
}

GlobalDialogArgs argsWith(QWidget *child) {
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().orderItemsMissingSerialnumberDialogText();
    args.width = 600;
    args.child = child;
    return args;
}

} // namespace

OrderItemsMissingSerialNumberDialog::OrderItemsMissingSerialNumberDialog(SaleServices &sale,
                                                                         const QList<OrderItem> &orderItems,
                                                                         QWidget *parent)
    : GlobalDialog(argsWith(makeList()), parent), sale_(sale) {
    scroll_ = findChild<QScrollArea *>(QStringLiteral("MissingSerialNumberList"));
    column_ = scroll_->widget();
    columnLayout_ = qobject_cast<QVBoxLayout *>(column_->layout());
    for (const OrderItem &item : orderItems)
        orderItemUids_ << item.orderItemUid;
    showItems(sale_.saleState().orderItemsMissingSerialnumber(orderItemUids_));
    sale_.saleStateHolder().listen(this, [this](const SaleState &, const SaleState &current) {
        const QList<OrderItem> missing = current.orderItemsMissingSerialnumber(orderItemUids_);
        if (missing == shown_) return;
        const bool hadSome = !shown_.isEmpty();
        showItems(missing);
        if (hadSome && missing.isEmpty())
            if (Route *r = route()) r->pop(true);
    });
}

void OrderItemsMissingSerialNumberDialog::showItems(const QList<OrderItem> &items) {
    const bool hadFocus = column_->isAncestorOf(QApplication::focusWidget());
    for (GlobalListItem *row : std::as_const(rows_)) {
        columnLayout_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    shown_ = items;
    for (const OrderItem &item : items) {
        GlobalListItemArgs args;
        args.child = new GlobalListItemBodyOrderItemBasic(item, 64);
        // Later lists take the focus below, only while nothing lies over the dialog.
        args.autofocus = rows_.isEmpty() && !listShown_;
        args.onTap = [this, item] { detach(sale_.onOpenOrderItemEditSerialNumberDialog(this, item)); };
        auto *row = new GlobalListItem(std::move(args), column_);
        columnLayout_->addWidget(row);
        rows_ << row;
    }
    column_->adjustSize();
    scroll_->setFixedHeight(std::min(maxListHeight, column_->sizeHint().height()));
    // The focus goes on with the list unless another route lies over the dialog.
    Route *r = route();
    const bool onTop = r && r->host() && r->host()->topRoute() == r;
    if (!rows_.isEmpty() && (hadFocus || onTop)) rows_.first()->setFocus(Qt::OtherFocusReason);
    if (r) r->relayout();
    listShown_ = true;
}

QCoro::Task<> OrderItemsMissingSerialNumberDialog::open(QWidget *from, QList<OrderItem> orderItems) {
    SaleServices *sale = SaleServices::current();
    if (!sale) co_return;
    co_await GlobalDialog::open<bool>(from, new OrderItemsMissingSerialNumberDialog(*sale, orderItems),
                                      QStringLiteral("OrderItemsMissingSerialNumberDialog"));
}

} // namespace palvik
