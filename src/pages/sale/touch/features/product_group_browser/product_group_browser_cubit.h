// ProductGroupBrowserCubit and its state: the tenant's product groups read once, walked and
// searched locally, and the products of a group without children read 40 a page.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/debouncer.h"
#include "data/models/product/store_product.h"
#include "data/models/product_group/product_group.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class ProductGroupRepository;
class ProductRepository;

struct ProductGroupBrowserState {
    AsyncData<QList<ProductGroup>> groups;
    // None at the top level.
    std::optional<QString> currentGroupUid;
    // As typed.
    QString searchText;
    QList<ProductGroup> searchResults;
    // What has been read so far for the current group.
    AsyncData<QList<StoreProduct>> products;
    bool hasMoreProducts = false;
    // A page after the first is being read.
    bool isLoadingMoreProducts = false;
    qint64 productsPage = 1;

    bool operator==(const ProductGroupBrowserState &) const = default;

    bool isSearching() const { return !searchText.trimmed().isEmpty(); }
    // Null without a current uid or when no group has it.
    const ProductGroup *currentGroup() const;
    // The current group's children (the top level without one), by name in lower case.
    QList<ProductGroup> currentChildGroups() const;
    // From the top down to the current group. A parent uid already on the way ends it, so groups
    // whose parents form a cycle still give a finite path.
    QList<ProductGroup> currentPath() const;
};

class ProductGroupBrowserCubit final : public Cubit<ProductGroupBrowserState> {
    Q_OBJECT
public:
    static constexpr qint64 productPageSize = 40;
    static constexpr int searchDelayMs = 200;

    // Reads the groups at once.
    ProductGroupBrowserCubit(ProductGroupRepository &groups, ProductRepository &products, QObject *parent = nullptr);

    void onInit();
    void onSearchTextChanged(const QString &text);
    void onSearchCleared();
    void onGroupSelected(const ProductGroup &group);
    void onNavigateToGroup(const QString &groupUid);
    void onGoBack();
    void onLoadMoreProducts();

private:
    QCoro::Task<> loadGroups();
    QCoro::Task<> fetchProducts(QString groupUid, qint64 page);
    // Into a group (or the top level): the search ends and nothing of another group's products stays.
    void enter(std::optional<QString> groupUid);
    void runSearch();

    ProductGroupRepository &groupRepository_;
    ProductRepository &productRepository_;
    CustomDebouncer debouncer_{searchDelayMs};
    // Only the newest read of the groups may show.
    qint64 groupReads_ = 0;
};

} // namespace palvik
