// ProductGroupFilterSearchCubit: the search text and the open branches of the product group
// panel of the store product filter. The selection is not its own: the panel hands it in.
#pragma once

#include "core/cubit.h"
#include "core/debouncer.h"
#include "features/product_groups/product_group_tree.h"

#include <QList>
#include <QSet>
#include <QString>

namespace palvik {

struct ProductGroupFilterSearchState {
    QList<ProductGroup> allItems;
    QList<ProductGroup> filteredItems;
    QString searchText;
    // Group uids plus mainExpansionKey while the panel itself is open.
    QSet<QString> expandedGroups;

    bool operator==(const ProductGroupFilterSearchState &) const = default;
};

class ProductGroupFilterSearchCubit : public Cubit<ProductGroupFilterSearchState> {
public:
    static inline const QString mainExpansionKey = QStringLiteral("productGroupListExpanded");

    ProductGroupFilterSearchCubit(QList<ProductGroup> allGroups, const QList<ProductGroup> &selectedGroups,
                                  QObject *parent = nullptr);

    const ProductGroupTree &tree() const { return tree_; }
    bool isMainExpanded() const { return state().expandedGroups.contains(mainExpansionKey); }

    void onSearchTextChanged(const QString &text);
    void toggleExpansion(const QString &uid);
    void toggleMainExpansion();

    // The highest matching group of every branch below nodes, depth first. The text is matched
    // as typed (not trimmed), letter case ignored.
    QList<ProductGroup> collectMatchingNodes(const QList<const ProductGroup *> &nodes, const QString &text) const;

private:
    void performSearch(const QString &text);
    QList<ProductGroup> filterItems(const QList<ProductGroup> &items, const QString &text) const;
    void autoExpandForSearch();
    void emitExpanded();

    ProductGroupTree tree_;
    SearchDebouncer debouncer_;
    QSet<QString> expanded_;
    bool expansionInitialised_ = false;
};

} // namespace palvik
