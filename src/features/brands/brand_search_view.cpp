// The brand search view and its dialog.
#include "features/brands/brand_search_view.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/global_button_secondary.h"
#include "core/app_exception.h"
#include "core/day_boundaries.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "features/products/search/product_search_dialogs.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QVBoxLayout>
#include <any>

namespace palvik {

namespace {

using BrandRowData = InfinitePaginationItemBuilderData<Brand>;

QList<InfinitePaginationSearchColumn<Brand>> brandColumns() {
    const AppLocalizations &t = AppLocalizations::current();
    return {
        {t.name(), columnFlex(1), [](QWidget *, const BrandRowData &d) { return new GlobalElidedLabel(d.item.name, 1); }},
        {t.dateCreated(), columnFlex(1),
         [](QWidget *, const BrandRowData &d) {
             return new GlobalElidedLabel(DateTimeX::toUserFacedTime(d.item.createdAt, {.includeDate = true}), 1);
         }},
    };
}

} // namespace

BrandSearchView::BrandSearchView(QWidget *parent, BrandSearchViewArgs args)
    : QWidget(parent), args_(std::move(args)), scope_(args_.scope ? args_.scope : AppScope::of(parent)) {
    if (!scope_)
        throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the brand search"));
    BrandRepository *repository = &scope_->repositories().brandRepository();
    ListView::Args list;
    list.createCubit = [repository](QWidget *) {
        return SearchStateHolder<Cubit>::made(std::make_unique<Cubit>(*repository));
    };
    list.searchData.hintText = AppLocalizations::current().brandsSearchHintLabel();
    list.autofocusSearch = true;
    list.selectionData = args_.selectionData;
    list.itemData.headerBuilder = [this](QWidget *context, bool, std::function<void()>) { return buildHeader(context); };
    list.itemData.itemBuilder = [this](QWidget *context, const BrandRowData &data) { return buildRow(context, data); };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new ListView(this, std::move(list));
    layout->addWidget(list_, 1);
}

BrandSearchView::~BrandSearchView() {
    if (QWidget *focused = QApplication::focusWidget(); focused && list_ && list_->isAncestorOf(focused))
        focused->clearFocus();
    delete list_;
}

BrandSearchView::Cubit *BrandSearchView::cubit() const { return list_ ? list_->cubit() : nullptr; }

InfinitePaginationListViewBase *BrandSearchView::listView() const { return list_; }

QList<InfinitePaginationSearchColumn<Brand>> BrandSearchView::columns(QWidget *context) const {
    QList<InfinitePaginationSearchColumn<Brand>> out = brandColumns();
    if (args_.additionalColumnsBuilder) out += args_.additionalColumnsBuilder(context);
    return out;
}

QWidget *BrandSearchView::buildHeader(QWidget *context) {
    QList<QWidget *> cells;
    for (const auto &column : columns(context)) cells << column.toHeaderColumnWidget();
    GlobalListHeaderArgs header;
    header.columns = new GlobalTouchListItemBodyColumnsWidget(cells);
    header.showSelectAll = false;
    auto *widget = new GlobalListHeaderWidget(std::move(header));
    widget->setObjectName(QStringLiteral("brandSearchHeader"));
    return widget;
}

QWidget *BrandSearchView::buildRow(QWidget *context, const BrandRowData &data) {
    const Brand &brand = data.item;
    const bool alreadyAdded = args_.alreadyAddedBrandUids.contains(brand.brandUid);
    QList<QWidget *> cells;
    for (const auto &column : columns(context)) cells << column.toBodyColumnWidget(context, data);
    QPointer<Cubit> c = cubit();
    GlobalListItemArgs row;
    row.child = new GlobalTouchListItemBodyColumnsWidget(cells);
    // Brands the caller holds keep the box's room but show none, and neither tap nor Space toggles them.
    row.selectable = true;
    row.selectionDisabled = alreadyAdded;
    row.selected = data.isSelected;
    row.onTap = [] {};
    if (!alreadyAdded) {
        row.onTap = [c, brand] {
            if (c) c->onItemSelectionToggled(brand);
        };
        row.onSelectionToggle = row.onTap;
    }
    auto *item = new GlobalListItem(std::move(row));
    item->setObjectName(QStringLiteral("brandRow"));
    item->setProperty("brandUid", brand.brandUid);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(item);
    return box;
}

void closeBrandSearchSelectDialog(QWidget *context, QList<Brand> brands) {
    closeProductSearchDialog(context, std::any(std::move(brands)));
}

QCoro::Task<std::optional<QList<Brand>>> openBrandSearchSelectDialog(
    QWidget *from, std::function<QList<InfinitePaginationSearchColumn<Brand>>(QWidget *context)> additionalColumnsBuilder,
    QString title, QList<QString> alreadyAddedBrandUids, InfinitePaginationItemSelectionData<BrandInfinitePaginationCubit> selectionData) {
    BrandSearchViewArgs view;
    view.scope = AppScope::of(from);
    if (!view.scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    view.additionalColumnsBuilder = std::move(additionalColumnsBuilder);
    view.alreadyAddedBrandUids = std::move(alreadyAddedBrandUids);
    view.selectionData = std::move(selectionData);
    GlobalDialogArgs dialog;
    dialog.title = std::move(title);
    // The frame's own height fits the search field and a single squeezed row.
    dialog.height = 500;
    dialog.builder = [view = std::move(view)](QSize) { return new BrandSearchView(nullptr, view); };
    co_return co_await GlobalDialog::open<QList<Brand>>(from, new GlobalDialog(std::move(dialog)),
                                                        QStringLiteral("BrandSearchSelectDialog"));
}

} // namespace palvik
