// ProductGroupBrowserDialog, its view, the browse area and the search results.
#include "pages/sale/touch/features/product_group_browser/product_group_browser_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "core/keys/key_router.h"
#include "core/ui/global_breadcrumbs_widget.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/wrap/global_wrap_item.h"
#include "core/ui/wrap/global_wrap_item_bodies.h"
#include "data/repository/repositories.h"
#include "features/sale/sale_cubit.h"
#include "l10n/app_localizations.h"
#include "pages/sale/touch/features/quick_sale/quick_sale_tiles.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t arrowBack = 0xE5C4;

QLabel *plainText(const QString &text, const char *name) {
    auto *label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

GlobalWrapItem *groupTile(const ProductGroup &group, ProductGroupBrowserCubit *cubit) {
    QPointer<ProductGroupBrowserCubit> c(cubit);
    GlobalWrapItemArgs args;
    args.type = WrapItemTypeENUM::quickSale;
    args.child = new GlobalWrapItemBodyProductGroup(group);
    args.onTap = [c, group] {
        if (c) c->onGroupSelected(group);
    };
    auto *tile = new GlobalWrapItem(std::move(args));
    tile->setObjectName(QStringLiteral("productGroupTile"));
    tile->setProperty("productGroupUid", group.productGroupUid);
    return tile;
}

// The gap above a footer entry, and the entry.
QWidget *spaced(int gap, QWidget *content) {
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, gap, 0, 0);
    column->addWidget(content);
    return box;
}

} // namespace

ProductGroupBrowserBrowseWidget::ProductGroupBrowserBrowseWidget(const ProductGroupBrowserState &state,
                                                                 ProductGroupBrowserCubit *cubit, QWidget *from,
                                                                 QWidget *parent)
    : QWidget(parent), cubit_(cubit), from_(from), groupUid_(state.currentGroupUid),
      childGroups_(state.currentChildGroups()) {
    setObjectName(QStringLiteral("ProductGroupBrowserBrowseWidget"));
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<ProductGroupBrowserCubit> c(cubit);
    if (state.currentGroup()) {
        auto *header = new QHBoxLayout;
        header->setContentsMargins(0, 0, 0, 0);
        header->setSpacing(0);
        GlobalButtonArgs args;
        args.label = l10n.back();
        args.icon = arrowBack;
        args.onPressed = [c] {
            if (c) c->onGoBack();
        };
        back_ = new GlobalButtonSecondary(std::move(args));
        back_->setObjectName(QStringLiteral("productGroupBrowserBack"));
        header->addWidget(back_);
        header->addSpacing(20);
        QList<GlobalBreadcrumbItem> steps;
        for (const ProductGroup &g : state.currentPath())
            steps << GlobalBreadcrumbItem{g.name, [c, uid = g.productGroupUid] {
                                              if (c) c->onNavigateToGroup(uid);
                                          }};
        breadcrumbs_ = new GlobalBreadcrumbsWidget(std::move(steps));
        header->addWidget(breadcrumbs_, 1);
        column->addLayout(header);
        column->addSpacing(16);
    }
    TouchTileGrid grid = makeTouchTileGrid();
    scroll_ = grid.scroll;
    grid_ = grid.tiles;
    for (const ProductGroup &g : childGroups_) {
        GlobalWrapItem *tile = groupTile(g, cubit);
        grid_->addWidget(tile);
        groupTiles_ << tile;
    }
    working_ = spaced(20, new GlobalWorkingIndicatorWidget(50));
    working_->setObjectName(QStringLiteral("productGroupBrowserWorking"));
    grid.column->addWidget(working_);
    noProducts_ = spaced(12, plainText(l10n.noProducts(), "productGroupBrowserNoProducts"));
    grid.column->addWidget(noProducts_);
    grid.column->addSpacing(12);
    grid.column->addStretch(1);
    column->addWidget(scroll_, 1);
    update(state);
}

bool ProductGroupBrowserBrowseWidget::shows(const ProductGroupBrowserState &state) const {
    return groupUid_ == state.currentGroupUid && childGroups_ == state.currentChildGroups();
}

void ProductGroupBrowserBrowseWidget::update(const ProductGroupBrowserState &state) {
    const QList<StoreProduct> products = state.products.data.value_or(QList<StoreProduct>());
    const bool appended = products.size() >= shownProducts_.size() &&
                          std::equal(shownProducts_.cbegin(), shownProducts_.cend(), products.cbegin());
    if (!appended) {
        for (GlobalWrapItem *tile : std::as_const(productTiles_)) {
            grid_->removeWidget(tile);
            tile->hide();
            tile->deleteLater();
        }
        productTiles_.clear();
        shownProducts_.clear();
    }
    for (qsizetype i = shownProducts_.size(); i < products.size(); ++i) {
        GlobalWrapItem *tile = quickSaleProductTile(from_, products[i]);
        grid_->addWidget(tile);
        productTiles_ << tile;
    }
    shownProducts_ = products;
    syncFooter(state);
}

void ProductGroupBrowserBrowseWidget::syncFooter(const ProductGroupBrowserState &state) {
    working_->setVisible(state.products.isInProgress() || state.isLoadingMoreProducts);
    const bool emptyGroup = state.products.isComplete() && state.products.value().isEmpty();
    noProducts_->setVisible(childGroups_.isEmpty() && (!state.currentGroup() || emptyGroup));
}

QList<GlobalWrapItem *> ProductGroupBrowserBrowseWidget::tiles() const { return groupTiles_ + productTiles_; }

bool ProductGroupBrowserBrowseWidget::showsWorking() const { return !working_->isHidden(); }

QLabel *ProductGroupBrowserBrowseWidget::noProductsText() const {
    return noProducts_->isHidden() ? nullptr : noProducts_->findChild<QLabel *>();
}

ProductGroupBrowserSearchResultsWidget::ProductGroupBrowserSearchResultsWidget(const QList<ProductGroup> &results,
                                                                               ProductGroupBrowserCubit *cubit,
                                                                               QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ProductGroupBrowserSearchResultsWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (results.isEmpty()) {
        column->addWidget(plainText(AppLocalizations::current().noProductGroupsFound(), "noProductGroupsFound"));
        return;
    }
    TouchTileGrid grid = makeTouchTileGrid();
    for (const ProductGroup &g : results) {
        GlobalWrapItem *tile = groupTile(g, cubit);
        grid.tiles->addWidget(tile);
        tiles_ << tile;
    }
    grid.column->addStretch(1);
    column->addWidget(grid.scroll, 1);
}

ProductGroupBrowserView::ProductGroupBrowserView(ProductGroupBrowserCubit *cubit, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("ProductGroupBrowserView"));
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<ProductGroupBrowserCubit> c(cubit);
    search_ = new GlobalTextFieldSearchWidget({
        .hintText = l10n.storeProductSearchFilterLabelTextSearchProductGroups(),
        .autofocus = true,
        .onChanged =
            [c](const QString &text) {
                if (c) c->onSearchTextChanged(text);
            },
        .onClear =
            [c] {
                if (c) c->onSearchCleared();
            },
    });
    search_->setObjectName(QStringLiteral("productGroupSearchField"));
    column->addWidget(new GlobalKeyboardTraversalWidget(search_, {.handleArrowDown = true, .handleArrowUp = true}));
    column->addSpacing(16);
    areaSlot_ = new QVBoxLayout;
    areaSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(areaSlot_, 1);

    KeyRouter::instance().bind(this, {Qt::Key_Escape}, [this] {
        if (!cubit_) return KeyResult::ignored;
        const ProductGroupBrowserState &s = cubit_->state();
        if (!s.isSearching() && !s.currentGroupUid) return KeyResult::ignored;
        if (s.isSearching()) {
            search_->setText(QString());
            cubit_->onSearchCleared();
        } else {
            cubit_->onGoBack();
        }
        return KeyResult::handled;
    });

    if (cubit) {
        rebuildArea(cubit->state());
        listener_ = cubit->listen(this, [this](const ProductGroupBrowserState &previous,
                                               const ProductGroupBrowserState &current) { onState(previous, current); });
    }
}

ProductGroupBrowserView::~ProductGroupBrowserView() {
    if (cubit_) cubit_->unlisten(listener_);
}

void ProductGroupBrowserView::onState(const ProductGroupBrowserState &previous,
                                      const ProductGroupBrowserState &current) {
    const bool sameArea = previous.groups == current.groups && previous.isSearching() == current.isSearching() &&
                          (!current.isSearching() || previous.searchResults == current.searchResults);
    if (sameArea && browse() && browse()->shows(current)) browse()->update(current);
    else if (!sameArea || !current.isSearching()) rebuildArea(current);

    // The state's text went empty (a result chosen, blanks typed): the field follows.
    if (!previous.searchText.isEmpty() && current.searchText.isEmpty() && !search_->text().isEmpty())
        search_->setText(QString());

    const bool groupChanged = previous.currentGroupUid != current.currentGroupUid;
    const bool firstPageArrived = previous.products.isInProgress() && current.products.isComplete() &&
                                  current.productsPage == 1 && current.currentChildGroups().isEmpty();
    if (groupChanged || firstPageArrived) focusFirstTileLater();
}

void ProductGroupBrowserView::rebuildArea(const ProductGroupBrowserState &state) {
    if (area_) {
        area_->hide();
        area_->deleteLater();
    }
    QWidget *next = nullptr;
    QPointer<ProductGroupBrowserCubit> c = cubit_;
    switch (state.groups.status) {
    case AsyncStatus::idle:
    case AsyncStatus::inProgress:
        next = new GlobalWorkingIndicatorWidget(50);
        break;
    case AsyncStatus::error:
        next = GlobalErrorWidget::retry(
            [c] {
                if (c) c->onInit();
            },
            AppLocalizations::current().somethingWentWrong(), state.groups.error);
        break;
    case AsyncStatus::complete:
        if (state.isSearching()) {
            next = new ProductGroupBrowserSearchResultsWidget(state.searchResults, cubit_);
        } else {
            auto *browse = new ProductGroupBrowserBrowseWidget(state, cubit_, this);
            connect(browse->scrollArea()->verticalScrollBar(), &QScrollBar::valueChanged, this,
                    &ProductGroupBrowserView::onScrolled);
            next = browse;
        }
        break;
    }
    area_ = next;
    areaSlot_->addWidget(next, 1);
}

void ProductGroupBrowserView::onScrolled(int value) {
    const ProductGroupBrowserBrowseWidget *shown = browse();
    if (!shown || !cubit_) return;
    if (value >= shown->scrollArea()->verticalScrollBar()->maximum() - loadMoreDistance) cubit_->onLoadMoreProducts();
}

GlobalWrapItem *ProductGroupBrowserView::firstTile() const {
    const ProductGroupBrowserBrowseWidget *shown = browse();
    if (!shown) return nullptr;
    const QList<GlobalWrapItem *> tiles = shown->tiles();
    return tiles.isEmpty() ? nullptr : tiles.first();
}

void ProductGroupBrowserView::focusFirstTileLater() {
    QPointer<ProductGroupBrowserView> self(this);
    // After the next frame: the tiles of the new state are laid out by then.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self || !self->isVisible()) return;
            if (GlobalWrapItem *tile = self->firstTile(); tile && tile->isVisible()) tile->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

ProductGroupBrowserDialog::ProductGroupBrowserDialog(ProductGroupRepository &groups, ProductRepository &products,
                                                     QWidget *parent)
    : GlobalDialog(
          [] {
              GlobalDialogArgs args;
              args.title = AppLocalizations::current().productGroups();
              args.width = 1000;
              args.expanded = true;
              args.child = new QWidget;
              return args;
          }(),
          parent) {
    setObjectName(QStringLiteral("ProductGroupBrowserDialog"));
    cubit_ = new ProductGroupBrowserCubit(groups, products, this);
    view_ = new ProductGroupBrowserView(cubit_);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

ProductGroupBrowserDialog::~ProductGroupBrowserDialog() {
    // The view goes first: its tiles and listeners refer to the holder.
    delete view_;
    cubit_->close();
}

QCoro::Task<> ProductGroupBrowserDialog::open(QWidget *from) {
    AppScope *scope = from ? AppScope::of(from) : nullptr;
    if (!scope) co_return;
    auto *dialog = new ProductGroupBrowserDialog(scope->repositories().productGroupRepository(),
                                                 scope->repositories().productRepository());
    QPointer<ProductGroupBrowserDialog> guard(dialog);
    // A completed add closes the dialog; a declined one keeps it open.
    SaleCubit &sale = scope->saleCubit();
    const int listener = sale.listen(dialog, [guard](const SaleState &previous, const SaleState &current) {
        if (!guard || previous.productAddState == current.productAddState) return;
        if (current.productAddState.status != AsyncStatus::complete) return;
        if (Route *r = guard->route(); r && r->isPending()) r->dismiss();
    });
    QObject::connect(dialog, &QObject::destroyed, &sale, [s = QPointer<SaleCubit>(&sale), listener] {
        if (s) s->unlisten(listener);
    });
    co_await GlobalDialog::open<bool>(from, dialog, QString::fromLatin1(routeName));
}

void ProductGroupBrowserDialog::registerView() {
    AppViewRegistry::instance().registerDialog(QString::fromLatin1(routeName), [](QWidget *from, QVariantMap) {
        return ProductGroupBrowserDialog::open(from);
    });
}

} // namespace palvik
