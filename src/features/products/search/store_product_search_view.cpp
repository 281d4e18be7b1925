// The store product search view, its default row and the gross-profit switch.
#include "features/products/search/store_product_search_view.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/global_button_secondary.h"
#include "core/app_exception.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/global_touch_switch_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_product.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "data/repository/product_repository.h"
#include "data/repository/repositories.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

const ShortcutConfig &toggleCostPriceKey() {
    static const ShortcutConfig key = ShortcutsHelper::custom(Qt::Key_D, true);
    return key;
}

} // namespace

StoreProductRowBody::StoreProductRowBody(StoreProduct product, QList<ProductProperty> properties,
                                         StoreProductInfinitePaginationSearchCubit *cubit, QWidget *parent)
    : QWidget(parent), product_(std::move(product)), properties_(std::move(properties)) {
    // The body's inner stretches would otherwise make every row share the list's spare height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    build(cubit && cubit->displayCostPrice().state());
    if (cubit) cubit->displayCostPrice().listen(this, [this](const bool &, const bool &shown) { build(shown); });
}

void StoreProductRowBody::build(bool showGrossProfit) {
    if (body_) body_->deleteLater();
    body_ = new GlobalListItemBodyProduct(product_, {properties_, showGrossProfit});
    body_->setObjectName(QStringLiteral("storeProductRowBody"));
    layout_->addWidget(body_);
}

QList<ProductProperty> StoreProductSearchView::visibleProperties(const StoreProduct &product,
                                                                 const QList<QString> &uids) {
    QList<ProductProperty> out;
    if (!uids.isEmpty()) {
        for (const ProductProperty &p : product.optionProperties)
            if (uids.contains(p.propertyUid)) out << p;
        return out;
    }
    if (!product.isVariantProduct()) return out;
    if (product.requiredVariantPropertyUids.isEmpty()) return product.optionProperties;
    for (const ProductProperty &p : product.optionProperties)
        if (product.requiredVariantPropertyUids.contains(p.propertyUid)) out << p;
    return out;
}

StoreProductSearchView::StoreProductSearchView(QWidget *parent, StoreProductSearchViewArgs args)
    : QWidget(parent), args_(std::move(args)), scope_(args_.scope ? args_.scope : AppScope::of(parent)) {
    if (!scope_)
        throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the product search"));
    const AppLocalizations &t = AppLocalizations::current();
    ProductRepository *repository = &scope_->repositories().productRepository();

    ListView::Args list;
    list.createCubit = [this, repository](QWidget *) {
        StoreProductSearchCubitOptions options;
        options.initialSearchText = args_.initialSearchText.value_or(QString());
        options.sortBy = args_.sortBy;
        return SearchStateHolder<Cubit>::made(std::make_unique<Cubit>(args_.filter, *repository, options));
    };
    if (args_.actions) {
        list.actions = args_.actions;
    } else {
        // The context is the list itself, which may not be this view's member yet.
        list.actions = [](QWidget *context, const Cubit::State &) {
            auto *view = dynamic_cast<ListView *>(context);
            return QList<QWidget *>{new CostPriceToggleSwitchWidget(view ? view->cubit() : nullptr)};
        };
        list.extraShortcuts = [](QWidget *context) {
            auto *view = dynamic_cast<ListView *>(context);
            QPointer<Cubit> c = view ? view->cubit() : nullptr;
            std::vector<ShortcutBinding> keys;
            keys.push_back(toggleCostPriceKey().bind([c] {
                if (c) c->onToggleDisplayCostPrice();
            }));
            return ShortcutsHelper::createBindings(std::move(keys));
        };
    }
    list.searchData.hintText = t.productSearchHintText();
    list.searchData.onFilter = args_.onFilterPressed;
    list.autofocusSearch = args_.autofocus;
    list.itemData.shortcutHints = args_.itemShortcutHints;
    list.itemData.itemBuilder = [this](QWidget *context, const InfinitePaginationItemBuilderData<StoreProduct> &data) {
        return args_.overrideItemBuilder ? args_.overrideItemBuilder(context, data) : buildRow(context, data);
    };
    list.itemsLabel = t.products().toLower();
    list.selectionData = args_.selectionData;
    list.listHeaderBuilder = args_.listHeaderBuilder;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new ListView(this, std::move(list));
    // The field shows the starting text; the state holder already searches it.
    if (args_.initialSearchText && list_->searchField()) list_->searchField()->setText(*args_.initialSearchText);
    layout->addWidget(list_, 1);
}

StoreProductSearchView::~StoreProductSearchView() {
    // The list follows the focus to show its hints: the focus leaves it while it is whole.
    if (QWidget *focused = QApplication::focusWidget(); focused && list_ && list_->isAncestorOf(focused))
        focused->clearFocus();
    // Its builders read this view's arguments, which go before the children would.
    delete list_;
}

StoreProductSearchView *StoreProductSearchView::of(QWidget *widget) {
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *view = qobject_cast<StoreProductSearchView *>(w)) return view;
    return nullptr;
}

StoreProductSearchView::Cubit *StoreProductSearchView::cubit() const { return list_ ? list_->cubit() : nullptr; }

InfinitePaginationListViewBase *StoreProductSearchView::listView() const { return list_; }

QWidget *StoreProductSearchView::buildRow(QWidget *context, const InfinitePaginationItemBuilderData<StoreProduct> &data) {
    const StoreProduct &product = data.item;
    const bool alreadyAdded = args_.alreadyAddedProductUids.contains(product.productUid);
    QPointer<Cubit> c = cubit();
    auto toggle = [c, product] {
        if (c) c->onItemSelectionToggled(product);
    };

    GlobalListItemArgs row;
    row.child = new StoreProductRowBody(product, visibleProperties(product, args_.visibleProductVariantPropertyUids), c);
    if (args_.isSelectMode && !alreadyAdded) row.onTap = toggle;
    else row.onTap = [] {};
    row.copyValue = product.sku;
    row.copyLabel = AppLocalizations::current().sku();
    if (args_.isSelectMode) {
        row.selectable = true;
        row.selected = data.isSelected;
        row.selectionDisabled = alreadyAdded;
        if (!alreadyAdded) row.onSelectionToggle = toggle;
    }
    if (args_.itemActionsBuilder) row.actions = args_.itemActionsBuilder(context, product);
    auto *item = new GlobalListItem(std::move(row));
    item->setObjectName(QStringLiteral("storeProductRow"));
    item->setProperty("productUid", product.productUid);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(item);
    return box;
}

CostPriceToggleSwitchWidget::CostPriceToggleSwitchWidget(StoreProductInfinitePaginationSearchCubit *cubit,
                                                         QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("costPriceToggleSwitch"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
    if (cubit) cubit->displayCostPrice().listen(this, [this](const bool &, const bool &) { build(); });
}

bool CostPriceToggleSwitchWidget::value() const { return cubit_ && cubit_->displayCostPrice().state(); }

// The switch shows the value it was made with: a new one for every change.
void CostPriceToggleSwitchWidget::build() {
    if (switch_) switch_->deleteLater();
    auto *label = new QWidget;
    auto *row = new QHBoxLayout(label);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *text = new QLabel(AppLocalizations::current().showDetails());
    text->setTextFormat(Qt::PlainText);
    row->addWidget(text);
    row->addWidget(GlobalShortcutHintTextWidget::custom(toggleCostPriceKey()));
    QPointer<StoreProductInfinitePaginationSearchCubit> c = cubit_;
    switch_ = new GlobalTouchSwitchWidget({.onChanged =
                                               [c](bool) {
                                                   if (c) c->onToggleDisplayCostPrice();
                                               },
                                           .value = value(),
                                           .label = label});
    layout()->addWidget(switch_);
}

} // namespace palvik
