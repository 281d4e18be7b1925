// The product group panel's search and expansion.
#include "features/product_groups/product_group_filter_search_cubit.h"

namespace palvik {

ProductGroupFilterSearchCubit::ProductGroupFilterSearchCubit(QList<ProductGroup> allGroups,
                                                             const QList<ProductGroup> &selectedGroups, QObject *parent)
    : Cubit(ProductGroupFilterSearchState{}, parent), tree_(allGroups) {
    connect(this, &CubitBase::closed, this, [this] { debouncer_.cancel(); });
    emit({.allItems = allGroups, .filteredItems = allGroups, .searchText = {}, .expandedGroups = {}});
    if (selectedGroups.isEmpty() || expansionInitialised_) return;
    // A selection opens the panel and the way down to every selected group.
    expanded_.insert(mainExpansionKey);
    for (const ProductGroup &selected : selectedGroups) {
        expanded_.insert(selected.productGroupUid);
        const ProductGroup *current = &selected;
        QSet<QString> seen;
        while (!current->parentUid.isEmpty() && !seen.contains(current->parentUid)) {
            seen.insert(current->parentUid);
            current = tree_.byUid(current->parentUid);
            if (!current) break;
            expanded_.insert(current->productGroupUid);
        }
    }
    expansionInitialised_ = true;
    emitExpanded();
}

void ProductGroupFilterSearchCubit::onSearchTextChanged(const QString &text) {
    ProductGroupFilterSearchState next = state();
    next.searchText = text;
    emit(next);
    if (!text.trimmed().isEmpty()) {
        debouncer_.run([this, text] { performSearch(text); });
        return;
    }
    debouncer_.cancel();
    next = state();
    next.filteredItems = next.allItems;
    next.searchText.clear();
    emit(next);
}

void ProductGroupFilterSearchCubit::performSearch(const QString &text) {
    ProductGroupFilterSearchState next = state();
    next.filteredItems = filterItems(next.allItems, text);
    next.searchText = text;
    emit(next);
    if (!text.trimmed().isEmpty()) autoExpandForSearch();
}

QList<ProductGroup> ProductGroupFilterSearchCubit::filterItems(const QList<ProductGroup> &items, const QString &text) const {
    if (text.trimmed().isEmpty()) return items;
    const QList<ProductGroup> found = collectMatchingNodes(tree_.children(QString()), text);
    QList<ProductGroup> unique;
    QSet<QString> seen;
    for (const ProductGroup &g : found)
        if (!seen.contains(g.productGroupUid)) {
            seen.insert(g.productGroupUid);
            unique.append(g);
        }
    return unique;
}

QList<ProductGroup> ProductGroupFilterSearchCubit::collectMatchingNodes(const QList<const ProductGroup *> &nodes,
                                                                        const QString &text) const {
    const QString needle = text.toLower();
    QList<ProductGroup> out;
    // Depth first with an explicit stack; a parent loop in the data visits each group once.
    QList<const ProductGroup *> stack(nodes.rbegin(), nodes.rend());
    QSet<const ProductGroup *> visited;
    while (!stack.isEmpty()) {
        const ProductGroup *node = stack.takeLast();
        if (visited.contains(node)) continue;
        visited.insert(node);
        if (node->name.toLower().contains(needle)) {
            out.append(*node);
            continue;
        }
        if (node->productGroupUid.isEmpty()) continue;
        const QList<const ProductGroup *> children = tree_.children(node->productGroupUid);
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.append(*it);
    }
    return out;
}

void ProductGroupFilterSearchCubit::autoExpandForSearch() {
    if (state().searchText.trimmed().isEmpty()) return;
    expanded_.clear();
    expanded_.insert(mainExpansionKey);
    for (const ProductGroup &g : state().allItems) expanded_.insert(g.productGroupUid);
    emitExpanded();
}

void ProductGroupFilterSearchCubit::toggleExpansion(const QString &uid) {
    if (!expanded_.remove(uid)) expanded_.insert(uid);
    emitExpanded();
}

void ProductGroupFilterSearchCubit::toggleMainExpansion() { toggleExpansion(mainExpansionKey); }

void ProductGroupFilterSearchCubit::emitExpanded() {
    ProductGroupFilterSearchState next = state();
    next.expandedGroups = expanded_;
    emit(next);
}

} // namespace palvik
