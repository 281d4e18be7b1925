// The product group picker's choice, expansion and search.
#include "features/product_groups/product_group_selection_cubit.h"

namespace palvik {

namespace {

QSet<QString> uidsOf(const QList<ProductGroup> &groups) {
    QSet<QString> out;
    out.reserve(groups.size());
    for (const ProductGroup &g : groups) out.insert(g.productGroupUid);
    return out;
}

QList<ProductGroup> copies(const QList<const ProductGroup *> &groups) {
    QList<ProductGroup> out;
    out.reserve(groups.size());
    for (const ProductGroup *g : groups) out.append(*g);
    return out;
}

} // namespace

ProductGroupSelectionCubit::ProductGroupSelectionCubit(QList<ProductGroup> allGroups,
                                                       const QList<QString> &selectedGroupUids, QObject *parent)
    : Cubit(ProductGroupSelectionState{.allGroups = allGroups}, parent), tree_(allGroups) {
    const QSet<QString> wanted(selectedGroupUids.cbegin(), selectedGroupUids.cend());
    QList<ProductGroup> selected;
    for (const ProductGroup &g : allGroups)
        if (wanted.contains(g.productGroupUid)) selected.append(g);
    if (selected.isEmpty()) return;

    QList<QString> expanded;
    QSet<QString> expandedSet;
    for (const ProductGroup &g : selected) {
        const ProductGroup *current = tree_.parent(g);
        while (current && !expandedSet.contains(current->productGroupUid)) {
            expandedSet.insert(current->productGroupUid);
            expanded.append(current->productGroupUid);
            current = tree_.parent(*current);
        }
    }
    QList<ProductGroup> extended;
    QSet<QString> seen;
    const auto add = [&](const ProductGroup &g) {
        if (seen.contains(g.productGroupUid)) return;
        seen.insert(g.productGroupUid);
        extended.append(g);
    };
    for (const ProductGroup &g : selected) add(g);
    for (const ProductGroup &g : selected)
        for (const ProductGroup *d : tree_.descendants(g)) add(*d);

    selectedUids_ = seen;
    ProductGroupSelectionState next = state();
    next.selectedGroups = extended;
    next.expandedGroups = expanded;
    emit(next);
}

QList<ProductGroup> ProductGroupSelectionCubit::getChildren(const ProductGroup &group) const {
    if (group.productGroupUid.isEmpty()) return {};
    return copies(tree_.children(group.productGroupUid));
}

QList<ProductGroup> ProductGroupSelectionCubit::getAllDescendants(const ProductGroup &group) const {
    return copies(tree_.descendants(group));
}

std::optional<ProductGroup> ProductGroupSelectionCubit::getParent(const ProductGroup &group) const {
    const ProductGroup *p = tree_.parent(group);
    return p ? std::optional<ProductGroup>(*p) : std::nullopt;
}

bool ProductGroupSelectionCubit::hasChildren(const ProductGroup &group) const {
    return !group.productGroupUid.isEmpty() && tree_.hasChildren(group.productGroupUid);
}

bool ProductGroupSelectionCubit::isExpanded(const ProductGroup &group) const {
    return state().expandedGroups.contains(group.productGroupUid);
}

bool ProductGroupSelectionCubit::allDescendantsSelected(const ProductGroup &group, const QSet<QString> &chosen) const {
    const QList<const ProductGroup *> all = tree_.descendants(group);
    if (all.isEmpty()) return false;
    for (const ProductGroup *d : all)
        if (!chosen.contains(d->productGroupUid)) return false;
    return true;
}

bool ProductGroupSelectionCubit::anyDescendantSelected(const ProductGroup &group, const QSet<QString> &chosen) const {
    for (const ProductGroup *d : tree_.descendants(group))
        if (chosen.contains(d->productGroupUid)) return true;
    return false;
}

bool ProductGroupSelectionCubit::isFullySelected(const ProductGroup &group) const {
    if (isSelected(group)) return !hasChildren(group) || allDescendantsSelected(group, selectedUids_);
    return hasChildren(group) && allDescendantsSelected(group, selectedUids_);
}

bool ProductGroupSelectionCubit::isPartiallySelected(const ProductGroup &group) const {
    if (isSelected(group)) {
        for (const ProductGroup *d : tree_.descendants(group))
            if (!selectedUids_.contains(d->productGroupUid)) return true;
        return false;
    }
    return anyDescendantSelected(group, selectedUids_);
}

QList<ProductGroup> ProductGroupSelectionCubit::visible(QList<const ProductGroup *> groups) const {
    QList<ProductGroup> out;
    const bool searching = isSearching();
    for (const ProductGroup *g : groups)
        if (!searching || state().searchMatchingUids.contains(g->productGroupUid)) out.append(*g);
    return out;
}

QList<ProductGroup> ProductGroupSelectionCubit::visibleRootGroups() const { return visible(tree_.children(QString())); }

QList<ProductGroup> ProductGroupSelectionCubit::getVisibleChildren(const ProductGroup &group) const {
    if (group.productGroupUid.isEmpty()) return {};
    return visible(tree_.children(group.productGroupUid));
}

QList<ProductGroup> ProductGroupSelectionCubit::selectedGroupNodes() const {
    QList<ProductGroup> out;
    for (const ProductGroup &g : state().selectedGroups) {
        if (!isFullySelected(g) && hasChildren(g)) continue;
        const ProductGroup *parent = tree_.parent(g);
        if (parent && isFullySelected(*parent)) continue;
        out.append(g);
    }
    return out;
}

void ProductGroupSelectionCubit::toggleSelection(const ProductGroup &group) {
    QList<ProductGroup> selected = state().selectedGroups;
    QSet<QString> chosen = selectedUids_;
    const QList<const ProductGroup *> branch = tree_.descendants(group);
    if (!isFullySelected(group) && !isPartiallySelected(group)) {
        const auto add = [&](const ProductGroup &g) {
            if (chosen.contains(g.productGroupUid)) return;
            chosen.insert(g.productGroupUid);
            selected.append(g);
        };
        add(group);
        for (const ProductGroup *d : branch) add(*d);
        for (const ProductGroup *a : tree_.ancestors(group))
            if (!chosen.contains(a->productGroupUid) && allDescendantsSelected(*a, chosen)) add(*a);
    } else {
        QSet<QString> removed;
        removed.insert(group.productGroupUid);
        for (const ProductGroup *d : branch) removed.insert(d->productGroupUid);
        chosen.subtract(removed);
        for (const ProductGroup *a : tree_.ancestors(group))
            if (chosen.contains(a->productGroupUid) && !anyDescendantSelected(*a, chosen)) {
                chosen.remove(a->productGroupUid);
                removed.insert(a->productGroupUid);
            }
        selected.removeIf([&](const ProductGroup &g) { return removed.contains(g.productGroupUid); });
    }
    selectedUids_ = chosen;
    emitSelection(std::move(selected));
}

void ProductGroupSelectionCubit::emitSelection(QList<ProductGroup> selected) {
    ProductGroupSelectionState next = state();
    next.selectedGroups = std::move(selected);
    emit(next);
}

void ProductGroupSelectionCubit::toggleExpansion(const ProductGroup &group) {
    ProductGroupSelectionState next = state();
    if (!next.expandedGroups.removeOne(group.productGroupUid)) next.expandedGroups.append(group.productGroupUid);
    emit(next);
}

void ProductGroupSelectionCubit::onSearchTextChanged(const QString &text) {
    const QString trimmed = text.trimmed();
    ProductGroupSelectionState next = state();
    if (trimmed.isEmpty()) {
        next.searchText.clear();
        next.searchMatchingUids.clear();
        if (savedExpansion_) next.expandedGroups = *savedExpansion_;
        savedExpansion_.reset();
        emit(next);
        return;
    }
    if (!savedExpansion_) savedExpansion_ = next.expandedGroups;
    const QSet<QString> matching = computeSearchMatchingUids(trimmed);
    QList<QString> expanded;
    QSet<QString> expandedSet;
    for (const QString &uid : matching) {
        const ProductGroup *g = tree_.byUid(uid);
        for (const ProductGroup *p = g ? tree_.parent(*g) : nullptr; p && !expandedSet.contains(p->productGroupUid);
             p = tree_.parent(*p)) {
            expandedSet.insert(p->productGroupUid);
            expanded.append(p->productGroupUid);
        }
    }
    next.searchText = trimmed;
    next.searchMatchingUids = matching;
    next.expandedGroups = expanded;
    emit(next);
}

QSet<QString> ProductGroupSelectionCubit::computeSearchMatchingUids(const QString &text) const {
    const QString needle = text.toLower();
    QSet<QString> out;
    for (const ProductGroup &g : tree_.groups()) {
        if (!g.name.toLower().contains(needle)) continue;
        out.insert(g.productGroupUid);
        for (const ProductGroup *p = tree_.parent(g); p && !out.contains(p->productGroupUid); p = tree_.parent(*p))
            out.insert(p->productGroupUid);
    }
    return out;
}

} // namespace palvik
