// The product group index.
#include "features/product_groups/product_group_tree.h"

#include <QSet>

#include <algorithm>

namespace palvik {

namespace {
// A parent loop in backend data must not recurse for ever.
constexpr int maxDepth = 256;
} // namespace

ProductGroupTree::ProductGroupTree(const QList<ProductGroup> &groups) : groups_(groups) {
    for (qsizetype i = 0; i < groups_.size(); ++i) {
        const ProductGroup &g = groups_.at(i);
        if (!firstByUid_.contains(g.productGroupUid)) firstByUid_.insert(g.productGroupUid, i);
        childIndex_[g.parentUid].append(i);
    }
}

const ProductGroup *ProductGroupTree::byUid(const QString &uid) const {
    auto it = firstByUid_.constFind(uid);
    return it == firstByUid_.cend() ? nullptr : &groups_.at(*it);
}

QList<const ProductGroup *> ProductGroupTree::children(const QString &parentUid) const {
    QList<const ProductGroup *> out;
    auto it = childIndex_.constFind(parentUid);
    if (it == childIndex_.cend()) return out;
    out.reserve(it->size());
    for (qsizetype i : *it) out.append(&groups_.at(i));
    return out;
}

const ProductGroup *ProductGroupTree::parent(const ProductGroup &group) const {
    if (group.parentUid.isEmpty()) return nullptr;
    return byUid(group.parentUid);
}

QList<const ProductGroup *> ProductGroupTree::ancestors(const ProductGroup &group) const {
    QList<const ProductGroup *> out;
    for (const ProductGroup *p = parent(group); p && out.size() <= maxDepth && !out.contains(p); p = parent(*p))
        out.append(p);
    return out;
}

QList<const ProductGroup *> ProductGroupTree::descendants(const ProductGroup &group) const {
    QList<const ProductGroup *> out;
    if (!group.productGroupUid.isEmpty()) collect(group.productGroupUid, out, 0);
    return out;
}

void ProductGroupTree::collect(const QString &uid, QList<const ProductGroup *> &out, int depth) const {
    if (depth > maxDepth) return;
    auto it = childIndex_.constFind(uid);
    if (it == childIndex_.cend()) return;
    // The children first, then each child's own descendants.
    for (qsizetype i : *it) out.append(&groups_.at(i));
    for (qsizetype i : *it)
        if (!groups_.at(i).productGroupUid.isEmpty()) collect(groups_.at(i).productGroupUid, out, depth + 1);
}

QList<ProductGroup> filterGroupsAfterTap(const ProductGroupTree &tree, const QList<ProductGroup> &selected,
                                         const ProductGroup &group) {
    QList<ProductGroup> out = selected;
    QSet<QString> uids;
    uids.reserve(selected.size());
    for (const ProductGroup &g : selected) uids.insert(g.productGroupUid);
    const QList<const ProductGroup *> descendants = tree.descendants(group);
    if (uids.contains(group.productGroupUid)) {
        QSet<QString> dropped{group.productGroupUid};
        for (const ProductGroup *d : descendants) dropped.insert(d->productGroupUid);
        out.removeIf([&](const ProductGroup &g) { return dropped.contains(g.productGroupUid); });
        uids.subtract(dropped);
    } else {
        out << group;
        uids.insert(group.productGroupUid);
        for (const ProductGroup *d : descendants)
            if (!uids.contains(d->productGroupUid)) {
                out << *d;
                uids.insert(d->productGroupUid);
            }
    }
    for (const ProductGroup *parent : tree.ancestors(group)) {
        const QList<const ProductGroup *> children = tree.children(parent->productGroupUid);
        const bool all = std::all_of(children.cbegin(), children.cend(), [&](const ProductGroup *c) {
            return uids.contains(c->productGroupUid);
        });
        if (all && !children.isEmpty()) {
            if (!uids.contains(parent->productGroupUid)) {
                out << *parent;
                uids.insert(parent->productGroupUid);
            }
        } else if (uids.remove(parent->productGroupUid)) {
            const QString uid = parent->productGroupUid;
            out.removeIf([&](const ProductGroup &g) { return g.productGroupUid == uid; });
        }
    }
    return out;
}

} // namespace palvik
