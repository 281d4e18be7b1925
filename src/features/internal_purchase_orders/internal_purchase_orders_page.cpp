// The internal orders page.
#include "features/internal_purchase_orders/internal_purchase_orders_page.h"

#include "app/app_scope.h"
#include "app/app_view_registry.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/user_manager.h"
#include "core/ui/global_amount_text_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "data/repository/repositories.h"
#include "data/repository/store_repository.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_create/create_internal_purchase_order_dialog.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/internal_purchase_order_open_dialog.h"
#include "features/internal_purchase_orders/filter/internal_purchase_orders_filter_dialog.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"
#include "l10n/locale_formatting.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

using Status = InternalPurchaseOrderStatusENUM;

const ListColumnConfig orderColumn = columnFlex(1);
const ListColumnConfig fromStoreColumn = columnFlex(3);
const ListColumnConfig toStoreColumn = columnFlex(3);
const ListColumnConfig statusColumn = columnFlex(2);
const ListColumnConfig createdByColumn = columnFlex(3);
const ListColumnConfig totalCostColumn = columnWidth(120).centered();

std::optional<Store> storeWithUid(const QString &uid, const QList<Store> &stores) {
    for (const Store &s : stores)
        if (s.storeUid == uid) return s;
    return std::nullopt;
}

QString storeName(const std::optional<Store> &store) {
    return store ? store->name : AppLocalizations::current().unknown();
}

QWidget *textCell(const QString &text, const char *name) {
    auto *label = new GlobalElidedLabel(text, 1);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

InternalPurchaseOrdersView::InternalPurchaseOrdersView(InternalPurchaseRepository &internalPurchases,
                                                       StoreRepository &stores, QWidget *parent)
    : QWidget(parent), internalPurchases_(internalPurchases), storeRepository_(stores) {
    setObjectName(QStringLiteral("InternalPurchaseOrdersView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    startUnawaited(loadStores(), this);
}

InternalPurchaseOrdersView::~InternalPurchaseOrdersView() {
    if (QWidget *focused = QApplication::focusWidget(); focused && list_ && list_->isAncestorOf(focused))
        focused->clearFocus();
    // Its builders read this view's members, which go before the children would.
    delete list_;
    list_ = nullptr;
}

InternalPurchaseOrdersView::Cubit *InternalPurchaseOrdersView::cubit() const { return list_ ? list_->cubit() : nullptr; }

InfinitePaginationListViewBase *InternalPurchaseOrdersView::listView() const { return list_; }

void InternalPurchaseOrdersView::showContent(View view, QWidget *content) {
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    view_ = view;
    content_ = content;
    layout()->addWidget(content);
}

QCoro::Task<> InternalPurchaseOrdersView::loadStores() {
    QPointer<InternalPurchaseOrdersView> self(this);
    showContent(View::loading, new GlobalWorkingIndicatorWidget(50));
    std::optional<QList<Store>> stores;
    std::exception_ptr failure;
    try {
        // Every page: the stores of later pages would otherwise show as unknown and could not
        // be opened.
        stores = co_await storeRepository_.listAllStores(UserManager::instance().user().tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (!stores) {
        // A retry instead of an indicator that would turn for ever.
        showContent(View::error, GlobalErrorWidget::retry([this] { startUnawaited(loadStores(), this); },
                                                   AppLocalizations::current().somethingWentWrong(),
                                                   exceptionMessage(failure)));
        co_return;
    }
    stores_ = std::move(*stores);
    showContent(View::list, buildList());
}

QWidget *InternalPurchaseOrdersView::buildList() {
    ListView::Args list;
    InternalPurchaseRepository *repository = &internalPurchases_;
    list.createCubit = [repository](QWidget *) {
        return SearchStateHolder<Cubit>::made(std::make_unique<Cubit>(*repository));
    };
    list.searchData.hideSearchField = true;
    list.searchData.onFilter = [this](QWidget *context) { onOpenFilterDialog(context); };
    list.actions = [this](QWidget *context, const Cubit::State &) {
        QPointer<QWidget> ctx(context);
        auto *create = GlobalButtonPrimary::createNew(AppLocalizations::current().createNew(), [this, ctx] {
            if (ctx) startUnawaited(onCreateInternalPurchaseOrder(ctx), ctx);
        });
        create->setObjectName(QStringLiteral("internalPurchaseOrdersCreateNew"));
        return QList<QWidget *>{create};
    };
    list.extraShortcuts = [this](QWidget *context) {
        QPointer<QWidget> ctx(context);
        return ShortcutBindings{ShortcutsHelper::defined().create.bind([this, ctx] {
            if (ctx) startUnawaited(onCreateInternalPurchaseOrder(ctx), ctx);
        })};
    };
    list.itemData.headerBuilder = [this](QWidget *, bool, std::function<void()>) { return buildHeader(); };
    list.itemData.itemBuilder = [this](QWidget *context,
                                       const InfinitePaginationItemBuilderData<InternalPurchaseOrder> &data) {
        return buildRow(context, data.item, data.index);
    };
    list_ = new ListView(this, std::move(list));
    return list_;
}

QWidget *InternalPurchaseOrdersView::buildHeader() {
    const AppLocalizations &t = AppLocalizations::current();
    QList<QWidget *> cells{listColumnCell(listColumnHeaderLabel(t.order()), orderColumn),
                           listColumnCell(listColumnHeaderLabel(t.fromStore()), fromStoreColumn),
                           listColumnCell(listColumnHeaderLabel(t.toStore()), toStoreColumn),
                           listColumnCell(listColumnHeaderLabel(t.status()), statusColumn),
                           listColumnCell(listColumnHeaderLabel(t.createdBy()), createdByColumn),
                           listColumnCell(listColumnHeaderLabel(t.totalCost()), totalCostColumn)};
    GlobalListHeaderArgs header;
    header.columns = new GlobalTouchListItemBodyColumnsWidget(cells);
    header.showSelectAll = false;
    auto *widget = new GlobalListHeaderWidget(std::move(header));
    widget->setObjectName(QStringLiteral("internalPurchaseOrdersHeader"));
    return widget;
}

QWidget *InternalPurchaseOrdersView::buildRow(QWidget *context, const InternalPurchaseOrder &order, int index) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *created = new QWidget;
    auto *createdRow = new QHBoxLayout(created);
    createdRow->setContentsMargins(0, 0, 0, 0);
    createdRow->addWidget(textCell(order.createdBy, "createdBy"), 1);
    createdRow->addWidget(textCell(formatDateTime(order.createdAt), "createdAt"));
    auto *chipBox = new QWidget;
    auto *chipRow = new QHBoxLayout(chipBox);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->addWidget(getStatusCellContent(order.status));
    chipRow->addStretch(1);
    auto *total = new GlobalAmountTextWidget(order.totalCost());
    total->setObjectName(QStringLiteral("totalCost"));
    QList<QWidget *> cells{
        listColumnCell(textCell(order.internalPurchaseOrderNumber, "orderNumber"), orderColumn),
        listColumnCell(textCell(storeName(getFromStore(order, stores_)), "fromStore"), fromStoreColumn),
        listColumnCell(textCell(storeName(getToStore(order, stores_)), "toStore"), toStoreColumn),
        listColumnCell(chipBox, statusColumn),
        listColumnCell(created, createdByColumn),
        listColumnCell(total, totalCostColumn)};

    GlobalListItemArgs item;
    item.child = new GlobalTouchListItemBodyColumnsWidget(cells);
    item.copyValue = order.internalPurchaseOrderNumber;
    item.copyLabel = t.orderNumber();
    item.autofocus = index == 0;
    QPointer<QWidget> ctx(context);
    item.onTap = [this, ctx, order] {
        if (ctx) startUnawaited(openOpenInternalPurchaseOrder(ctx, order), ctx);
    };
    auto *widget = new GlobalListItem(std::move(item));
    widget->setObjectName(QStringLiteral("internalPurchaseOrderRow"));
    widget->setProperty("internalPurchaseOrderUid", order.internalPurchaseOrderUid);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(widget);
    return box;
}

void InternalPurchaseOrdersView::refresh() {
    if (list_) list_->refreshResults();
}

void InternalPurchaseOrdersView::onOpenFilterDialog(QWidget *context) {
    startUnawaited(InternalPurchaseOrdersFilterDialog::open(context, stores_), context);
}

QCoro::Task<> InternalPurchaseOrdersView::openOpenInternalPurchaseOrder(QWidget *context, InternalPurchaseOrder order) {
    QPointer<InternalPurchaseOrdersView> self(this);
    const std::optional<Store> from = getFromStore(order, stores_);
    const std::optional<Store> to = getToStore(order, stores_);
    if (!from || !to) {
        GlobalBanner::showErrorBanner(AppLocalizations::current().somethingWentWrong());
        co_return;
    }
    co_await InternalPurchaseOrderOpenDialog::open(context, *from, order, *to);
    // Whatever the dialog did, the list is read again.
    if (self) self->refresh();
}

QCoro::Task<> InternalPurchaseOrdersView::onCreateInternalPurchaseOrder(QWidget *context) {
    QPointer<InternalPurchaseOrdersView> self(this);
    QPointer<QWidget> from(context);
    const std::optional<InternalPurchaseOrder> created = co_await CreateInternalPurchaseOrderDialog::open(context);
    if (!self || !from || !created) co_return;
    co_await self->openOpenInternalPurchaseOrder(from, *created);
}

std::optional<Store> InternalPurchaseOrdersView::getFromStore(const InternalPurchaseOrder &order,
                                                              const QList<Store> &stores) {
    return storeWithUid(order.sendingStoreUid, stores);
}

std::optional<Store> InternalPurchaseOrdersView::getToStore(const InternalPurchaseOrder &order,
                                                            const QList<Store> &stores) {
    return storeWithUid(order.receivingStoreUid, stores);
}

InternalPurchaseOrdersView::ChipColors InternalPurchaseOrdersView::statusColors(Status status) {
    const ColorTheme &theme = currentColorTheme();
    switch (status) {
    case Status::new_: return {QColor(0xFF001B9Fu), QColor(0xFFE5E9FCu)};
    case Status::readyForConfirmation: return {QColor(0xFF8F6600u), QColor(0xFFF7E8D3u)};
    case Status::preparingForShipment:
    case Status::inTransit:
    case Status::arrived: return {theme.mainText, theme.lightFieldBackground};
    case Status::complete: return {QColor(0xFF066F2Cu), theme.isClassic() ? QColor(0xFF089F3Fu) : QColor(0xFFDAF1E2u)};
    case Status::cancelled:
    case Status::unknown: break;
    }
    return {QColor(0xFFC20A0Au), QColor(0xFFF8DDD7u)};
}

GlobalChipWidget *InternalPurchaseOrdersView::getStatusCellContent(Status status) {
    const ChipColors colors = statusColors(status);
    QWidget *text = GlobalChipWidget::textChild(status == Status::unknown ? QString() : label(status));
    QFont medium = text->font();
    medium.setWeight(QFont::Medium);
    text->setFont(medium);
    GlobalChipArgs args;
    args.backgroundColor = colors.background;
    args.foregroundColor = colors.text;
    args.child = text;
    auto *chip = new GlobalChipWidget(std::move(args));
    chip->setObjectName(QStringLiteral("internalPurchaseOrderStatusChip"));
    return chip;
}

namespace {

InternalPurchaseOrdersView *viewFor(QWidget *parent) {
    AppScope *scope = AppScope::of(parent);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the page"));
    Repositories &r = scope->repositories();
    return new InternalPurchaseOrdersView(r.internalPurchaseRepository(), r.storeRepository(), parent);
}

} // namespace

InternalPurchaseOrdersPage::InternalPurchaseOrdersPage(QWidget *parent) : AppPageWidget(viewFor(parent), parent) {
    setObjectName(QStringLiteral("InternalPurchaseOrdersPage"));
}

InternalPurchaseOrdersView *InternalPurchaseOrdersPage::view() const { return findChild<InternalPurchaseOrdersView *>(); }

void InternalPurchaseOrdersPage::registerView() {
    AppViewRegistry::instance().registerPage(QStringLiteral("InternalPurchaseOrdersPage"), [](QWidget *parent) -> QWidget * {
        return new InternalPurchaseOrdersPage(parent);
    });
}

} // namespace palvik
