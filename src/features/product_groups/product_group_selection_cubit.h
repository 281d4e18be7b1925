// ProductGroupSelectionCubit: the product group picker's tri-state choice over the tenant's
// group tree, its open branches and its name search. A fully chosen branch is answered as its
// top group.
#pragma once

#include "core/cubit.h"
#include "features/product_groups/product_group_tree.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace palvik {

struct ProductGroupSelectionState {
    QList<ProductGroup> allGroups;
    // Each group at most once, in the order chosen.
    QList<ProductGroup> selectedGroups;
    QList<QString> expandedGroups;
    // Trimmed; empty while not searching.
    QString searchText;
    // The matches and all their ancestors.
    QSet<QString> searchMatchingUids;

    bool operator==(const ProductGroupSelectionState &) const = default;
};

class ProductGroupSelectionCubit : public Cubit<ProductGroupSelectionState> {
public:
    // Unknown uids are ignored; the chosen groups come with their subtrees and the way down to
    // each is open.
    ProductGroupSelectionCubit(QList<ProductGroup> allGroups, const QList<QString> &selectedGroupUids,
                               QObject *parent = nullptr);

    const ProductGroupTree &tree() const { return tree_; }

    QList<ProductGroup> getChildren(const ProductGroup &group) const;
    QList<ProductGroup> getAllDescendants(const ProductGroup &group) const;
    std::optional<ProductGroup> getParent(const ProductGroup &group) const;
    bool hasChildren(const ProductGroup &group) const;
    bool isExpanded(const ProductGroup &group) const;
    bool isSearching() const { return !state().searchText.trimmed().isEmpty(); }
    bool isSelected(const ProductGroup &group) const { return selectedUids_.contains(group.productGroupUid); }
    bool isFullySelected(const ProductGroup &group) const;
    bool isPartiallySelected(const ProductGroup &group) const;
    QList<ProductGroup> visibleRootGroups() const;
    QList<ProductGroup> getVisibleChildren(const ProductGroup &group) const;
    QList<ProductGroup> selectedGroupNodes() const;

    void toggleSelection(const ProductGroup &group);
    void toggleExpansion(const ProductGroup &group);
    void onSearchTextChanged(const QString &text);

private:
    QSet<QString> computeSearchMatchingUids(const QString &text) const;
    // Every descendant in the chosen set (false without descendants).
    bool allDescendantsSelected(const ProductGroup &group, const QSet<QString> &chosen) const;
    bool anyDescendantSelected(const ProductGroup &group, const QSet<QString> &chosen) const;
    void emitSelection(QList<ProductGroup> selected);
    QList<ProductGroup> visible(QList<const ProductGroup *> groups) const;

    ProductGroupTree tree_;
    QSet<QString> selectedUids_;
    std::optional<QList<QString>> savedExpansion_;
};

} // namespace palvik
