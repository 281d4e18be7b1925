// The return-to-supplier list page.
#include "features/return_to_supplier/rma_orders_page.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "app/app_view_registry.h"
#include "core/app_exception.h"
#include "core/price.h"
#include "core/string_x.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "data/repository/repositories.h"
#include "features/products/select_products/select_products_dialog.h"
#include "features/purchase_orders/search/purchase_order_search_filter_dialog.h"
#include "features/purchase_orders/search/purchase_order_search_view.h"
#include "features/return_to_supplier/rma_order_status_chip.h"
#include "features/rma_orders/create_rma_order/create_rma_order_dialog.h"
#include "features/rma_orders/rma_order_services.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace palvik {

namespace {

RMAOrderRepository &rmaOrderRepositoryAbove(QWidget *parent) {
    AppScope *scope = AppScope::of(parent);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the page"));
    return scope->repositories().rmaOrderRepository();
}

QWidget *leftInRow(QWidget *content) {
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(content);
    row->addStretch(1);
    return box;
}

} // namespace

RMAOrdersView::RMAOrdersView(RMAOrderRepository &repository, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RMAOrdersView"));
    QPointer<RMAOrdersView> self(this);
    ListView::Args list;
    list.createCubit = [&repository](QWidget *) {
        return SearchStateHolder<RMAOrdersCubit>::made(std::make_unique<RMAOrdersCubit>(repository));
    };
    list.searchData.hideSearchField = true;
    list.actions = [self](QWidget *, const RMAOrdersCubit::State &) {
        if (!self) return QList<QWidget *>{};
        const AppLocalizations &t = AppLocalizations::current();
        GlobalButtonArgs fromPurchaseOrder;
        fromPurchaseOrder.label = t.rmaOrderCreateFromPurchaseOrderButtonLabel();
        fromPurchaseOrder.onPressed = [self] {
            if (self) self->onCreateFromPurchaseOrder();
        };
        auto *secondary = new GlobalButtonSecondary(std::move(fromPurchaseOrder));
        secondary->setObjectName(QStringLiteral("rmaOrdersCreateFromPurchaseOrder"));
        GlobalButtonPrimary *primary = GlobalButtonPrimary::createNew(t.createNew(), [self] {
            if (self) self->onCreateNew();
        });
        primary->setObjectName(QStringLiteral("rmaOrdersCreateNew"));
        return QList<QWidget *>{secondary, primary};
    };
    list.extraShortcuts = [self](QWidget *) {
        return ShortcutsHelper::createBindings({ShortcutsHelper::defined().create.bind([self] {
            if (self) self->onCreateNew();
        })});
    };
    list.itemData.headerBuilder = [self](QWidget *, bool, std::function<void()>) {
        return self ? self->buildHeader() : new QWidget;
    };
    list.itemData.itemBuilder = [self](QWidget *, const InfinitePaginationItemBuilderData<RMAOrder> &data) {
        return self ? self->buildRow(data.item, data.index) : new QWidget;
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new ListView(this, std::move(list));
    layout->addWidget(list_, 1);
}

RMAOrdersView::~RMAOrdersView() {
    if (QWidget *focused = QApplication::focusWidget(); focused && list_ && list_->isAncestorOf(focused))
        focused->clearFocus();
    delete list_;
    list_ = nullptr;
}

RMAOrdersCubit *RMAOrdersView::cubit() const { return list_ ? list_->cubit() : nullptr; }

InfinitePaginationListViewBase *RMAOrdersView::listView() const { return list_; }

QWidget *RMAOrdersView::buildHeader() {
    const AppLocalizations &t = AppLocalizations::current();
    namespace sizes = RMAOrderColumnSizes;
    QList<QWidget *> cells{listColumnCell(listColumnHeaderLabel(t.rmaNumber()), sizes::rmaNumber),
                           listColumnCell(listColumnHeaderLabel(t.status()), sizes::status),
                           listColumnCell(listColumnHeaderLabel(t.supplier()), sizes::supplier),
                           listColumnCell(listColumnHeaderLabel(t.reason()), sizes::reason),
                           listColumnCell(listColumnHeaderLabel(t.createdBy()), sizes::createdBy),
                           listColumnCell(listColumnHeaderLabel(t.dateCreated()), sizes::dateCreated),
                           listColumnCell(listColumnHeaderLabel(t.totalCost()), sizes::totalCost)};
    GlobalListHeaderArgs header;
    header.columns = new GlobalTouchListItemBodyColumnsWidget(cells);
    auto *widget = new GlobalListHeaderWidget(std::move(header));
    widget->setObjectName(QStringLiteral("rmaOrdersHeader"));
    return widget;
}

QWidget *RMAOrdersView::buildRow(const RMAOrder &order, int index) {
    namespace sizes = RMAOrderColumnSizes;
    auto *creator = GlobalChipWidget::colorByNameHash(GlobalChipWidget::textChild(order.createdBy), StringX::getInitials(order.createdBy));
    creator->setObjectName(QStringLiteral("rmaOrderCreatorChip"));
    auto *total = new GlobalElidedLabel(Price::fromInt(order.totalRequestedAmount()).displayable(), 1);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QList<QWidget *> cells{listColumnCell(new GlobalElidedLabel(order.rmaNumber, 1), sizes::rmaNumber),
                           listColumnCell(leftInRow(RMAOrderStatusChip::create(order.status)), sizes::status),
                           listColumnCell(new GlobalElidedLabel(order.supplierName, 1), sizes::supplier),
                           listColumnCell(new GlobalElidedLabel(order.reason, 2), sizes::reason),
                           listColumnCell(leftInRow(creator), sizes::createdBy),
                           listColumnCell(new GlobalElidedLabel(formatDateTime(order.createdAt), 1), sizes::dateCreated),
                           listColumnCell(total, sizes::totalCost)};
    GlobalListItemArgs item;
    item.child = new GlobalTouchListItemBodyColumnsWidget(cells);
    item.copyValue = order.rmaNumber;
    item.copyLabel = AppLocalizations::current().rmaNumber();
    item.autofocus = index == 0;
    QPointer<RMAOrdersView> self(this);
    const QString uid = order.rmaOrderUid;
    item.onTap = [self, uid] {
        if (self) self->openRmaOrder(uid);
    };
    auto *row = new GlobalListItem(std::move(item));
    row->setObjectName(QStringLiteral("rmaOrderRow"));
    row->setProperty("rmaOrderUid", order.rmaOrderUid);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(row);
    return box;
}

void RMAOrdersView::refresh() {
    if (list_) list_->refreshResults();
}

QCoro::Task<> RMAOrdersView::openRmaOrder(QString rmaOrderUid) {
    QPointer<RMAOrdersView> self(this);
    co_await RmaOrderServices::get().openRmaOrderDialog(this, rmaOrderUid);
    if (self) self->refresh();
}

QCoro::Task<> RMAOrdersView::onCreateNew(std::optional<PurchaseOrder> purchaseOrder,
                                         std::optional<QList<ProductQuantityDetails>> products) {
    QPointer<RMAOrdersView> self(this);
    CreateRmaOrderDialogArgs args;
    args.purchaseOrder = std::move(purchaseOrder);
    args.products = std::move(products);
    const std::optional<RMAOrder> created = co_await openCreateRMAOrderDialog(this, std::move(args));
    if (!self || !created) co_return;
    const QString uid = created->rmaOrderUid;
    co_await openRmaOrder(uid);
}

QCoro::Task<> RMAOrdersView::onCreateFromPurchaseOrder() {
    QPointer<RMAOrdersView> self(this);
    PurchaseOrderSearchDialogOptions options;
    options.onFilterPressed = [](QWidget *context) {
        PurchaseOrderSearchFilterDialog::open(context, validPurchaseValues<PurchaseOrderStatusENUM>());
    };
    const QString hint = AppLocalizations::current().purchaseOrdersSearchHintText();
    PurchaseOrderSearchFilter filter = PurchaseOrderSearchFilter::rma();
    const std::optional<PurchaseOrder> purchaseOrder =
        co_await openPurchaseOrderSearchDialog(this, hint, std::move(filter), std::move(options));
    if (!self || !purchaseOrder) co_return;
    QList<ProductQuantityDetails> received = purchaseOrder->getReceivedProductQuantityDetails();
    const std::optional<QList<ProductQuantityDetails>> chosen = co_await SelectProductsDialog::open(this, std::move(received));
    if (!self || !chosen) co_return;
    std::optional<PurchaseOrder> from = purchaseOrder;
    std::optional<QList<ProductQuantityDetails>> products = chosen;
    co_await onCreateNew(std::move(from), std::move(products));
}

RMAOrdersPage::RMAOrdersPage(QWidget *parent)
    : AppPageWidget(new RMAOrdersView(rmaOrderRepositoryAbove(parent), parent), parent) {
    setObjectName(QStringLiteral("RMAOrdersPage"));
}

RMAOrdersView *RMAOrdersPage::view() const { return findChild<RMAOrdersView *>(); }

void RMAOrdersPage::registerView() {
    AppViewRegistry::instance().registerPage(QStringLiteral("RMAOrdersPage"),
                                             [](QWidget *parent) -> QWidget * { return new RMAOrdersPage(parent); });
}

} // namespace palvik
