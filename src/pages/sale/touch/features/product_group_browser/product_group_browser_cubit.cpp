// ProductGroupBrowserState and ProductGroupBrowserCubit.
#include "pages/sale/touch/features/product_group_browser/product_group_browser_cubit.h"

#include "api/device_context.h"
#include "data/models/product/store_product_search.h"
#include "data/repository/product_group_repository.h"
#include "data/repository/product_repository.h"
#include "l10n/exception_message.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <algorithm>

namespace palvik {

namespace {

QList<ProductGroup> sortedByLowerName(QList<ProductGroup> groups) {
    std::stable_sort(groups.begin(), groups.end(), [](const ProductGroup &a, const ProductGroup &b) {
        return a.name.toLower() < b.name.toLower();
    });
    return groups;
}

} // namespace

const ProductGroup *ProductGroupBrowserState::currentGroup() const {
    if (!currentGroupUid || !groups.data) return nullptr;
    for (const ProductGroup &g : *groups.data)
        if (g.productGroupUid == *currentGroupUid) return &g;
    return nullptr;
}

QList<ProductGroup> ProductGroupBrowserState::currentChildGroups() const {
    if (!groups.data) return {};
    const QString parent = currentGroupUid.value_or(QString());
    QList<ProductGroup> children;
    for (const ProductGroup &g : *groups.data)
        if (g.parentUid == parent) children << g;
    return sortedByLowerName(std::move(children));
}

QList<ProductGroup> ProductGroupBrowserState::currentPath() const {
    const ProductGroup *current = currentGroup();
    if (!current) return {};
    QHash<QString, const ProductGroup *> byUid;
    for (const ProductGroup &g : *groups.data)
        if (!byUid.contains(g.productGroupUid)) byUid.insert(g.productGroupUid, &g);
    QList<ProductGroup> path{*current};
    QSet<QString> seen{current->productGroupUid};
    for (QString up = current->parentUid; !up.isEmpty() && !seen.contains(up);) {
        const ProductGroup *parent = byUid.value(up);
        if (!parent) break;
        seen.insert(up);
        path.prepend(*parent);
        up = parent->parentUid;
    }
    return path;
}

ProductGroupBrowserCubit::ProductGroupBrowserCubit(ProductGroupRepository &groups, ProductRepository &products,
                                                   QObject *parent)
    : Cubit(ProductGroupBrowserState{}, parent), groupRepository_(groups), productRepository_(products) {
    QObject::connect(this, &CubitBase::closed, this, [this] { debouncer_.cancel(); });
    onInit();
}

void ProductGroupBrowserCubit::onInit() { loadGroups(); }

QCoro::Task<> ProductGroupBrowserCubit::loadGroups() {
    QPointer<ProductGroupBrowserCubit> self(this);
    const qint64 read = ++groupReads_;
    ProductGroupBrowserState next = state();
    next.groups = AsyncData<QList<ProductGroup>>::inProgress();
    emit(std::move(next));
    ProductGroupRepository *repository = &groupRepository_;
    std::optional<QList<ProductGroup>> groups;
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        groups = co_await repository->listAllProductGroups(tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || self->isClosed() || read != self->groupReads_) co_return;
    ProductGroupBrowserState done = self->state();
    done.groups = failure ? AsyncData<QList<ProductGroup>>::failed(exceptionMessage(failure))
                          : AsyncData<QList<ProductGroup>>::complete(std::move(*groups));
    self->emit(std::move(done));
}

void ProductGroupBrowserCubit::onSearchTextChanged(const QString &text) {
    ProductGroupBrowserState typed = state();
    typed.searchText = text;
    emit(std::move(typed));
    if (text.trimmed().isEmpty()) {
        // Blanks alone: the text as typed was seen, now it goes, and so does the field's.
        onSearchCleared();
        return;
    }
    debouncer_.run([this] { runSearch(); });
}

void ProductGroupBrowserCubit::runSearch() {
    const QString needle = state().searchText.trimmed().toLower();
    if (needle.isEmpty()) return;
    QList<ProductGroup> found;
    if (state().groups.data)
        for (const ProductGroup &g : *state().groups.data)
            if (g.name.toLower().contains(needle)) found << g;
    ProductGroupBrowserState next = state();
    next.searchResults = sortedByLowerName(std::move(found));
    emit(std::move(next));
}

void ProductGroupBrowserCubit::onSearchCleared() {
    debouncer_.cancel();
    ProductGroupBrowserState next = state();
    next.searchText.clear();
    next.searchResults.clear();
    emit(std::move(next));
}

void ProductGroupBrowserCubit::enter(std::optional<QString> groupUid) {
    debouncer_.cancel();
    ProductGroupBrowserState next = state();
    next.currentGroupUid = std::move(groupUid);
    next.searchText.clear();
    next.searchResults.clear();
    next.products = AsyncData<QList<StoreProduct>>::idle();
    next.hasMoreProducts = false;
    next.isLoadingMoreProducts = false;
    next.productsPage = 1;
    emit(std::move(next));
}

void ProductGroupBrowserCubit::onGroupSelected(const ProductGroup &group) {
    enter(group.productGroupUid);
    if (!group.hasChildren) fetchProducts(group.productGroupUid, 1);
}

void ProductGroupBrowserCubit::onNavigateToGroup(const QString &groupUid) {
    enter(groupUid);
    const ProductGroup *group = state().currentGroup();
    if (group && !group->hasChildren) fetchProducts(groupUid, 1);
}

void ProductGroupBrowserCubit::onGoBack() {
    const ProductGroup *current = state().currentGroup();
    if (!state().currentGroupUid) return;
    ProductGroupBrowserState next = state();
    // A current uid no group has goes back to the top.
    next.currentGroupUid = current && !current->parentUid.isEmpty() ? std::optional(current->parentUid) : std::nullopt;
    next.products = AsyncData<QList<StoreProduct>>::idle();
    next.hasMoreProducts = false;
    next.isLoadingMoreProducts = false;
    next.productsPage = 1;
    emit(std::move(next));
}

void ProductGroupBrowserCubit::onLoadMoreProducts() {
    const ProductGroupBrowserState &s = state();
    if (!s.currentGroupUid || !s.hasMoreProducts || s.isLoadingMoreProducts || s.products.isInProgress()) return;
    fetchProducts(*s.currentGroupUid, s.productsPage + 1);
}

QCoro::Task<> ProductGroupBrowserCubit::fetchProducts(QString groupUid, qint64 page) {
    QPointer<ProductGroupBrowserCubit> self(this);
    {
        ProductGroupBrowserState next = state();
        if (page == 1) {
            next.products = AsyncData<QList<StoreProduct>>::inProgress();
            next.productsPage = 1;
            next.hasMoreProducts = false;
        } else {
            next.isLoadingMoreProducts = true;
        }
        emit(std::move(next));
    }
    ProductRepository *repository = &productRepository_;
    std::optional<StoreProductListResponse> answer;
    std::exception_ptr failure;
    try {
        const DeviceContext &device = requireDeviceContext();
        StoreProductSearch search;
        search.productGroupUids = QList<QString>{groupUid};
        const QString storeUid = device.storeUid();
        const QString tenantUid = device.tenantUid();
        // Named: an aggregate made inside the co_await expression would be destroyed twice.
        RequestOptions options;
        answer = co_await repository->searchProductsForStore(search, productPageSize, storeUid, tenantUid, page,
                                                             options);
    } catch (...) {
        failure = std::current_exception();
    }
    // The cashier may have moved on to another group meanwhile.
    if (!self || self->isClosed() || self->state().currentGroupUid != groupUid) co_return;
    ProductGroupBrowserState next = self->state();
    if (failure) {
        if (page == 1) next.products = AsyncData<QList<StoreProduct>>::failed(exceptionMessage(failure));
        next.isLoadingMoreProducts = false;
        self->emit(std::move(next));
        co_return;
    }
    QList<StoreProduct> all = page == 1 || !next.products.data ? QList<StoreProduct>() : *next.products.data;
    all += answer->items;
    next.products = AsyncData<QList<StoreProduct>>::complete(std::move(all));
    next.productsPage = page;
    // An empty page ends the reading whatever the count says.
    next.hasMoreProducts = !answer->items.isEmpty() &&
                           answer->paging.pageNumber * answer->paging.pageSize < answer->paging.totalCount;
    next.isLoadingMoreProducts = false;
    self->emit(std::move(next));
}

} // namespace palvik
