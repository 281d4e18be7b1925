// The campaign's include and exclude buttons with their pickers.
#include "pages/campaigns/campaign_open/campaign_select_products_button_widget.h"

#include "core/app_exception.h"
#include "core/ui/global_button_options.h"
#include "core/ui/global_button_primary.h"
#include "features/brands/brand_search_view.h"
#include "features/product_groups/product_group_selection_view.h"
#include "features/products/search/product_search_dialogs.h"
#include "l10n/app_localizations.h"
#include "pages/campaigns/campaign_open/campaign_open_cubit.h"
#include "pages/campaigns/campaign_open/campaign_selection_item_list_widget.h"
#include "shortcuts.h"

#include <QHBoxLayout>
#include <any>

namespace palvik {

namespace {

using Inclusion = CampaignSelectionItemInclusionENUM;
using ItemType = CampaignSelectionItemTypeENUM;

constexpr char32_t addIcon = 0xE145;
constexpr char32_t removeIcon = 0xE15B;
constexpr int chipColumnWidth = 160;

// "Included" or "Excluded" for an entry already in the selection, else nothing.
template <typename T>
QList<InfinitePaginationSearchColumn<T>> inclusionColumn(QList<QString> included, QList<QString> excluded,
                                                         QString T::*uid) {
    InfinitePaginationSearchColumn<T> column;
    column.config = columnWidth(chipColumnWidth);
    column.cellBuilder = [included, excluded, uid](QWidget *, const InfinitePaginationItemBuilderData<T> &data) -> QWidget * {
        const QString &id = data.item.*uid;
        if (included.contains(id)) return campaignInclusionChip(Inclusion::include);
        if (excluded.contains(id)) return campaignInclusionChip(Inclusion::exclude);
        return new QWidget;
    };
    return {column};
}

// The kit's confirm button and Ctrl+Enter both end the picker with the ticked entries.
template <typename C, typename T>
InfinitePaginationItemSelectionData<C> confirmTicked(std::function<void(QWidget *, QList<T>)> close) {
    InfinitePaginationItemSelectionData<C> selection;
    selection.actionsBuilder = [close](QWidget *context, const InfinitePaginationActionBuilderData<C> &data) {
        QPointer<QWidget> ctx(context);
        QPointer<C> c(data.cubit);
        auto *button = GlobalButtonPrimary::submit([ctx, c, close] {
            if (ctx && c) close(ctx, c->state().selectedItems);
        });
        button->setObjectName(QStringLiteral("campaignPickerConfirm"));
        return QList<QWidget *>{button};
    };
    selection.shortcutsBuilder = [close](QWidget *context, C *, const typename C::State &state) {
        QPointer<QWidget> ctx(context);
        std::vector<ShortcutBinding> keys;
        keys.push_back(ShortcutsHelper::defined().submit.bind([ctx, close, items = state.selectedItems] {
            if (ctx) close(ctx, items);
        }));
        return ShortcutsHelper::createBindings(std::move(keys));
    };
    return selection;
}

} // namespace

CampaignSelectProductsButtonWidget::CampaignSelectProductsButtonWidget(CampaignSelectionItemInclusionENUM inclusion,
                                                                       bool autofocus, bool disabled, QWidget *parent)
    : QWidget(parent), inclusion_(inclusion), cubit_(findAbove<CampaignOpenCubit>(parent)) {
    if (!cubit_) throw AppException(QStringLiteral("StateError"), QStringLiteral("No campaign above the button"));
    const AppLocalizations &t = AppLocalizations::current();
    const bool include = inclusion == Inclusion::include;
    setObjectName(include ? QStringLiteral("campaignIncludeButton") : QStringLiteral("campaignExcludeButton"));
    GlobalButtonOptionsArgs a;
    a.label = include ? t.include() : t.exclude();
    a.icon = include ? addIcon : removeIcon;
    a.autofocus = autofocus;
    a.disabled = disabled;
    QPointer<CampaignSelectProductsButtonWidget> self(this);
    a.items = {GlobalButtonOptionsItem{t.products(), [self] { if (self) self->pickProducts(); }},
               GlobalButtonOptionsItem{t.productGroups(), [self] { if (self) self->pickProductGroups(); }},
               GlobalButtonOptionsItem{t.brands(), [self] { if (self) self->pickBrands(); }}};
    button_ = new GlobalButtonOptions(std::move(a));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(button_);
}

QString CampaignSelectProductsButtonWidget::pickerTitle(CampaignSelectionItemTypeENUM type) const {
    const AppLocalizations &t = AppLocalizations::current();
    const QString entry = type == ItemType::product ? t.products() : type == ItemType::brand ? t.brands() : t.productGroups();
    return (inclusion_ == Inclusion::include ? t.include() : t.exclude()) + u' ' + entry.toLower();
}

QCoro::Task<> CampaignSelectProductsButtonWidget::pickProducts() {
    if (!cubit_ || !cubit_->state().campaignData.data) co_return;
    QPointer self(this);
    const CampaignOpenState s = cubit_->state();
    ProductSearchSelectDialogOptions options;
    options.title = pickerTitle(ItemType::product);
    options.alreadyAddedProductUids = s.includedProductUids() + s.excludedProductUids();
    const QList<QString> included = s.includedProductUids(), excluded = s.excludedProductUids();
    options.additionalColumnsBuilder = [included, excluded](QWidget *) {
        return inclusionColumn<Product>(included, excluded, &Product::productUid);
    };
    options.selectionData = confirmTicked<ProductInfinitePaginationSearchCubit, Product>(
        [](QWidget *context, QList<Product> products) { closeProductSearchDialog(context, std::any(products)); });
    const std::optional<QList<Product>> chosen = co_await openProductSearchSelectDialog(this, options);
    if (!self || !cubit_ || !chosen || chosen->isEmpty()) co_return;
    QList<QString> uids;
    for (const Product &p : *chosen) uids << p.productUid;
    cubit_->onAddItemsToCampaignSelection(inclusion_, ItemType::product, uids);
}

QCoro::Task<> CampaignSelectProductsButtonWidget::pickBrands() {
    if (!cubit_ || !cubit_->state().campaignData.data) co_return;
    QPointer self(this);
    const CampaignOpenState s = cubit_->state();
    const QList<QString> included = s.includedBrandUids(), excluded = s.excludedBrandUids();
    std::function<QList<InfinitePaginationSearchColumn<Brand>>(QWidget *)> columns = [included, excluded](QWidget *) {
        return inclusionColumn<Brand>(included, excluded, &Brand::brandUid);
    };
    const QString title = pickerTitle(ItemType::brand);
    const QList<QString> held = included + excluded;
    InfinitePaginationItemSelectionData<BrandInfinitePaginationCubit> selection =
        confirmTicked<BrandInfinitePaginationCubit, Brand>(
            [](QWidget *context, QList<Brand> brands) { closeBrandSearchSelectDialog(context, brands); });
    const std::optional<QList<Brand>> chosen = co_await openBrandSearchSelectDialog(this, columns, title, held, selection);
    if (!self || !cubit_ || !chosen || chosen->isEmpty()) co_return;
    QList<QString> uids;
    for (const Brand &b : *chosen) uids << b.brandUid;
    cubit_->onAddItemsToCampaignSelection(inclusion_, ItemType::brand, uids);
}

QCoro::Task<> CampaignSelectProductsButtonWidget::pickProductGroups() {
    if (!cubit_ || !cubit_->state().campaignData.data) co_return;
    QPointer self(this);
    const CampaignOpenState s = cubit_->state();
    const QString title = pickerTitle(ItemType::productGroup);
    const QList<QString> ticked =
        inclusion_ == Inclusion::include ? s.includedProductGroupUids() : s.excludedProductGroupUids();
    const QList<ProductGroup> all = s.productGroupsData.data.value_or(QList<ProductGroup>{});
    const std::optional<QList<ProductGroup>> chosen = co_await openProductGroupSelectionDialog(this, title, ticked, all);
    if (!self || !cubit_ || !chosen || chosen->isEmpty()) co_return;
    QList<QString> uids;
    for (const ProductGroup &g : *chosen) uids << g.productGroupUid;
    cubit_->onAddItemsToCampaignSelection(inclusion_, ItemType::productGroup, uids);
}

} // namespace palvik
