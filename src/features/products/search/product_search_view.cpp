// The tenant's product search view: columns, header and rows.
#include "features/products/search/product_search_view.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/global_button_secondary.h"
#include "core/app_exception.h"
#include "core/price.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_image_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "data/repository/product_repository.h"
#include "data/repository/repositories.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace palvik {

namespace {

using Data = InfinitePaginationItemBuilderData<Product>;

QWidget *nameCell(const Product &product) {
    auto *cell = new QWidget;
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new GlobalElidedLabel(product.name, 2));
    if (!product.optionProperties.isEmpty()) {
        auto *chips = new QHBoxLayout;
        chips->setSpacing(4);
        for (const ProductProperty &p : product.optionProperties)
            chips->addWidget(GlobalChipWidget::colorByNameHash(GlobalChipWidget::textChild(p.propertyOptionName),
                                                               p.propertyOptionName, true));
        chips->addStretch(1);
        column->addLayout(chips);
    }
    return cell;
}

} // namespace

QList<InfinitePaginationSearchColumn<Product>> ProductSearchView::defaultColumns() {
    const AppLocalizations &t = AppLocalizations::current();
    return {
        {QString(), ListColumnConfig{std::nullopt, 72},
         [](QWidget *, const Data &d) { return new GlobalImageWidget(d.item.coverImage.thumbnailUrl, 72); }},
        {t.product(), columnFlex(2), [](QWidget *, const Data &d) { return nameCell(d.item); }},
        {t.sku(), columnFlex(1), [](QWidget *, const Data &d) { return new GlobalElidedLabel(d.item.sku, 1); }},
        {t.productGroup(), columnFlex(2),
         [](QWidget *, const Data &d) { return new GlobalElidedLabel(d.item.productGroupPathLabel(), 2); }},
        {t.price(), ListColumnConfig{std::nullopt, 120},
         [](QWidget *, const Data &d) {
             return new GlobalElidedLabel(Price::fromInt(d.item.recommendedRetailPrice).displayable(), 1);
         }},
    };
}

ProductSearchView::ProductSearchView(QWidget *parent, ProductSearchViewArgs args)
    : QWidget(parent), args_(std::move(args)), scope_(args_.scope ? args_.scope : AppScope::of(parent)) {
    if (!scope_)
        throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the product search"));
    ProductRepository *repository = &scope_->repositories().productRepository();
    ListView::Args list;
    list.createCubit = [this, repository](QWidget *) {
        return SearchStateHolder<Cubit>::made(std::make_unique<Cubit>(args_.filter, QString(), *repository));
    };
    list.searchData.hintText = AppLocalizations::current().productSearchHintText();
    list.autofocusSearch = args_.autofocus;
    list.selectionData = args_.selectionData;
    list.itemData.headerBuilder = [this](QWidget *context, bool allSelected, std::function<void()> toggleAll) {
        return buildHeader(context, allSelected, std::move(toggleAll));
    };
    list.itemData.itemBuilder = [this](QWidget *context, const Data &data) { return buildRow(context, data); };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new ListView(this, std::move(list));
    layout->addWidget(list_, 1);
}

ProductSearchView::~ProductSearchView() {
    if (QWidget *focused = QApplication::focusWidget(); focused && list_ && list_->isAncestorOf(focused))
        focused->clearFocus();
    delete list_;
}

ProductSearchView::Cubit *ProductSearchView::cubit() const { return list_ ? list_->cubit() : nullptr; }

InfinitePaginationListViewBase *ProductSearchView::listView() const { return list_; }

QList<InfinitePaginationSearchColumn<Product>> ProductSearchView::columns(QWidget *context) const {
    QList<InfinitePaginationSearchColumn<Product>> out = defaultColumns();
    if (args_.additionalColumnsBuilder) out += args_.additionalColumnsBuilder(context);
    return out;
}

std::vector<GlobalListItemAction> ProductSearchView::rowActions(QWidget *context, const Product &product) {
    if (!args_.itemActionsBuilder) return {};
    QPointer<Cubit> c = cubit();
    return args_.itemActionsBuilder(context, product, [c, product] {
        if (c) c->onItemSelectionToggled(product);
    });
}

QWidget *ProductSearchView::buildHeader(QWidget *context, bool allSelected, std::function<void()> toggleAll) {
    QList<QWidget *> cells;
    for (const auto &column : columns(context)) cells << column.toHeaderColumnWidget();
    GlobalListHeaderArgs header;
    header.columns = new GlobalTouchListItemBodyColumnsWidget(cells);
    header.showSelectAll = args_.isSelectMode;
    header.allSelected = allSelected;
    header.onSelectAllToggle = std::move(toggleAll);
    // Room for the actions of the first product's row.
    if (Cubit *c = cubit(); c && !c->state().result.allItems.isEmpty())
        header.actions = rowActions(context, c->state().result.allItems.first());
    auto *widget = new GlobalListHeaderWidget(std::move(header));
    widget->setObjectName(QStringLiteral("productSearchHeader"));
    return widget;
}

QWidget *ProductSearchView::buildRow(QWidget *context, const Data &data) {
    const Product &product = data.item;
    const bool alreadyAdded = args_.alreadyAddedProductUids.contains(product.productUid);
    QList<QWidget *> cells;
    for (const auto &column : columns(context)) cells << column.toBodyColumnWidget(context, data);
    QPointer<Cubit> c = cubit();
    auto toggle = [c, product] {
        if (c) c->onItemSelectionToggled(product);
    };
    GlobalListItemArgs row;
    row.child = new GlobalTouchListItemBodyColumnsWidget(cells);
    if (args_.isSelectMode && !alreadyAdded) row.onTap = toggle;
    else row.onTap = [] {};
    if (args_.isSelectMode) {
        row.selectable = true;
        row.selected = data.isSelected;
        row.selectionDisabled = alreadyAdded;
        if (!alreadyAdded) row.onSelectionToggle = toggle;
    }
    row.actions = rowActions(context, product);
    auto *item = new GlobalListItem(std::move(row));
    item->setObjectName(QStringLiteral("productRow"));
    item->setProperty("productUid", product.productUid);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(item);
    return box;
}

} // namespace palvik
