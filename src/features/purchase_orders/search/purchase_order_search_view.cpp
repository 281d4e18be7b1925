// The purchase order list, its columns, the exact match on Enter and the picker dialog.
#include "features/purchase_orders/search/purchase_order_search_view.h"

#include "api/device_context.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/global_button_secondary.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/price.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/repositories.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"
#include "l10n/locale_formatting.h"
#include "pages/purchase_and_receivement/purchase_order_status_chip.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t storeIcon = 0xE8D1;

const ListColumnConfig numberColumn = columnFlex(2);
const ListColumnConfig referenceColumn = columnFlex(2);
const ListColumnConfig storeColumn = columnFlex(2);
const ListColumnConfig supplierColumn = columnFlex(3);
const ListColumnConfig statusColumn = columnFlex(2);
const ListColumnConfig createdColumn = columnFlex(3);
const ListColumnConfig currencyColumn = columnWidth(80);
const ListColumnConfig totalColumn = columnWidth(120);

QString deviceCurrency() {
    const DeviceContext *device = DeviceContext::current();
    return device ? device->currencyCode() : QString();
}

QLabel *text(const QString &value, std::optional<QColor> color, int maxLines = 1) {
    auto *label = new GlobalElidedLabel(value, maxLines);
    if (color) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, *color);
        label->setPalette(p);
    }
    return label;
}

QWidget *row(QList<QWidget *> parts, int spacing = 4) {
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *part : parts) layout->addWidget(part);
    layout->addStretch(1);
    return box;
}

} // namespace

QCoro::Task<std::optional<PurchaseOrder>> onSearchForPurchaseOrderExactMatch(QWidget *context, QString text,
                                                                            PurchaseRepository &repository) {
    QPointer<QWidget> ctx(context);
    QPointer<GlobalLoadingOverlayWidget> overlay(GlobalLoadingOverlayWidget::of(context));
    if (overlay) overlay->show();
    std::optional<PurchaseOrderListResponse> answer;
    std::exception_ptr failure;
    try {
        const DeviceContext &device = requireDeviceContext();
        PurchaseOrderTenantSearch search;
        search.query = text;
        search.organizationUids = {device.organizationUid()};
        answer = co_await repository.searchForPurchaseOrders(search, device.tenantUid());
    } catch (...) {
        failure = std::current_exception();
    }
    if (overlay) overlay->hide();
    if (!ctx) co_return std::nullopt;
    if (failure) {
        GlobalBanner::showErrorBanner(exceptionMessage(failure));
        co_return std::nullopt;
    }
    if (answer->items.size() == 1) co_return answer->items.first();
    co_return std::nullopt;
}

PurchaseOrderSearchView::PurchaseOrderSearchView(QWidget *parent, PurchaseOrderSearchViewArgs args)
    : QWidget(parent), args_(std::move(args)), repository_(args_.repository) {
    setObjectName(QStringLiteral("purchaseOrderSearchView"));
    if (!repository_) {
        AppScope *scope = AppScope::of(parent);
        if (!scope)
            throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the purchase order list"));
        repository_ = &scope->repositories().purchaseRepository();
    }
    const AppLocalizations &t = AppLocalizations::current();
    ListView::Args list;
    list.createCubit = [this](QWidget *) {
        return SearchStateHolder<Cubit>::made(std::make_unique<Cubit>(args_.filter, *repository_));
    };
    list.searchData.hintText = t.purchaseOrdersSearchHintText();
    if (args_.onFilterPressed) list.searchData.onFilter = args_.onFilterPressed;
    list.searchData.onSubmitted = [this](QWidget *, const QString &text) { onSubmitted(text); };
    list.autofocusSearch = true;
    if (args_.actionsBuilder) list.actions = args_.actionsBuilder;
    if (args_.onCreatePurchaseOrder) {
        list.extraShortcuts = [this](QWidget *context) {
            QPointer<QWidget> ctx(context);
            return ShortcutsHelper::createBindings({ShortcutsHelper::defined().create.bind([this, ctx] {
                if (ctx) args_.onCreatePurchaseOrder(ctx);
            })});
        };
    }
    list.itemData.headerBuilder = [this](QWidget *, bool, std::function<void()>) { return buildHeader(); };
    list.itemData.itemBuilder = [this](QWidget *context, const InfinitePaginationItemBuilderData<PurchaseOrder> &data) {
        return buildRow(context, data.item);
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new ListView(this, std::move(list));
    layout->addWidget(list_, 1);
}

PurchaseOrderSearchView::~PurchaseOrderSearchView() {
    if (QWidget *focused = QApplication::focusWidget(); focused && list_ && list_->isAncestorOf(focused))
        focused->clearFocus();
    // Its builders read this view's arguments, which go before the children would.
    delete list_;
    list_ = nullptr;
}

PurchaseOrderSearchView::Cubit *PurchaseOrderSearchView::cubit() const { return list_ ? list_->cubit() : nullptr; }

InfinitePaginationListViewBase *PurchaseOrderSearchView::listView() const { return list_; }

bool PurchaseOrderSearchView::showsStoreColumn(const PurchaseOrderSearchFilter &filter) {
    return filter.storeUids.value().size() != 1;
}

bool PurchaseOrderSearchView::selectable(const PurchaseOrder &purchaseOrder) const {
    return !args_.isPurchaseOrderSelectable || args_.isPurchaseOrderSelectable(purchaseOrder);
}

QWidget *PurchaseOrderSearchView::buildHeader() {
    const AppLocalizations &t = AppLocalizations::current();
    QList<QWidget *> cells{listColumnCell(listColumnHeaderLabel(t.purchaseNumberAbbr()), numberColumn),
                           listColumnCell(listColumnHeaderLabel(t.supplierReferenceNumberAbbr()), referenceColumn)};
    if (cubit() && showsStoreColumn(cubit()->state().filter))
        cells << listColumnCell(listColumnHeaderLabel(t.store()), storeColumn);
    cells << listColumnCell(listColumnHeaderLabel(t.supplier()), supplierColumn)
          << listColumnCell(listColumnHeaderLabel(t.orderStatus()), statusColumn)
          << listColumnCell(listColumnHeaderLabel(t.createdBy()), createdColumn)
          << listColumnCell(listColumnHeaderLabel(t.currency()), currencyColumn)
          << listColumnCell(listColumnHeaderLabel(t.totalCost()), totalColumn);
    GlobalListHeaderArgs header;
    header.columns = new GlobalTouchListItemBodyColumnsWidget(cells);
    header.showSelectAll = false;
    auto *widget = new GlobalListHeaderWidget(std::move(header));
    widget->setObjectName(QStringLiteral("purchaseOrderSearchHeader"));
    return widget;
}

QWidget *PurchaseOrderSearchView::buildRow(QWidget *context, const PurchaseOrder &po) {
    const AppLocalizations &t = AppLocalizations::current();
    const bool canChoose = selectable(po);
    const std::optional<QColor> muted = canChoose ? std::nullopt : std::optional<QColor>(currentColorTheme().hint);

    auto *number = new QWidget;
    auto *numberColumnLayout = new QVBoxLayout(number);
    numberColumnLayout->setContentsMargins(0, 0, 0, 0);
    numberColumnLayout->setSpacing(0);
    numberColumnLayout->addWidget(text(po.purchaseNumber, muted));
    if (!po.externalId.isEmpty()) {
        QLabel *external = text(po.externalId, muted);
        QFont bold = external->font();
        bold.setBold(true);
        external->setFont(bold);
        numberColumnLayout->addWidget(external);
    }
    QList<QWidget *> cells{listColumnCell(number, numberColumn),
                           listColumnCell(text(po.supplierReferenceNumber, muted), referenceColumn)};
    if (cubit() && showsStoreColumn(cubit()->state().filter))
        cells << listColumnCell(text(po.storeName, muted), storeColumn);
    QList<QWidget *> supplier{GlobalChipWidget::colorByNameHash(text(po.supplierName, Qt::white, 2), po.supplierUid,
                                                                false, !canChoose)};
    if (po.interStoreSalesOrder) supplier << iconLabel(storeIcon, 18, muted.value_or(currentColorTheme().secondaryText));
    cells << listColumnCell(row(supplier), supplierColumn);
    QList<QWidget *> status{PurchaseOrderStatusChip::create(po.status)};
    if (po.hasConfirmedReceivements.value_or(false)) {
        QLabel *check = iconLabel(Icons::checkCircle, 18, QColor(0xFF089F3Fu));
        check->setObjectName(QStringLiteral("confirmedReceivementsMark"));
        status << check;
    }
    cells << listColumnCell(row(status), statusColumn);
    auto *created = new QWidget;
    auto *createdRow = new QHBoxLayout(created);
    createdRow->setContentsMargins(0, 0, 0, 0);
    createdRow->addWidget(text(po.createdBy, muted), 1);
    createdRow->addWidget(text(formatDateTime(po.createdAt), muted));
    cells << listColumnCell(created, createdColumn);
    const bool local = po.isInLocalCurrency();
    cells << listColumnCell(text(po.currency.code.isEmpty() ? deviceCurrency() : po.currency.code, muted), currencyColumn);
    QLabel *total = text(Price::fromInt(local ? po.totalCost() : po.totalCostInLocalCurrency()).displayable(), muted);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cells << listColumnCell(total, totalColumn);

    GlobalListItemArgs item;
    item.child = new GlobalTouchListItemBodyColumnsWidget(cells);
    item.copyValue = po.purchaseNumber;
    item.copyLabel = t.purchaseNumberAbbr();
    if (canChoose && args_.onPurchaseOrderPressed) {
        QPointer<QWidget> ctx(context);
        item.onTap = [this, ctx, po] {
            if (ctx) args_.onPurchaseOrderPressed(ctx, po);
        };
    }
    auto *widget = new GlobalListItem(std::move(item));
    widget->setObjectName(QStringLiteral("purchaseOrderRow"));
    widget->setProperty("purchaseOrderUid", po.purchaseOrderUid);
    widget->setProperty("selectable", canChoose);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(widget);
    return box;
}

QCoro::Task<> PurchaseOrderSearchView::onSubmitted(QString text) {
    if (text.trimmed().isEmpty()) co_return;
    QPointer<PurchaseOrderSearchView> self(this);
    const std::optional<PurchaseOrder> hit = co_await onSearchForPurchaseOrderExactMatch(this, text, *repository_);
    if (!self || !cubit()) co_return;
    // A hit the list would refuse (its choice test or the preset's fixed criteria) is not handed
    // over: the list search shows what may be chosen.
    if (hit && selectable(*hit) && cubit()->state().initialFilter.admitsByHiddenCriteria(*hit) &&
        args_.onPurchaseOrderPressed) {
        args_.onPurchaseOrderPressed(this, *hit);
        co_return;
    }
    cubit()->onQueryChanged(text);
}

QCoro::Task<std::optional<PurchaseOrder>> openPurchaseOrderSearchDialog(QWidget *from, QString title,
                                                                       PurchaseOrderSearchFilter filter,
                                                                       PurchaseOrderSearchDialogOptions options) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    PurchaseOrderSearchViewArgs view;
    view.filter = std::move(filter);
    view.repository = &scope->repositories().purchaseRepository();
    view.isPurchaseOrderSelectable = std::move(options.isPurchaseOrderSelectable);
    view.onFilterPressed = std::move(options.onFilterPressed);
    view.onPurchaseOrderPressed = [](QWidget *context, const PurchaseOrder &po) {
        if (Route *r = Route::of(context)) r->pop(po);
    };
    GlobalDialogArgs dialog;
    dialog.title = std::move(title);
    dialog.height = 600;
    dialog.builder = [view = std::move(view)](QSize) { return new PurchaseOrderSearchView(nullptr, view); };
    co_return co_await GlobalDialog::open<PurchaseOrder>(from, new GlobalDialog(std::move(dialog)),
                                                         QStringLiteral("PurchaseOrderSearchDialog"));
}

} // namespace palvik
