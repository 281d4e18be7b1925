// ProductGroupTree: a read-only index over a list of product groups (children by parent uid,
// the first group of each uid), so walks up and down the tree never scan the whole list.
#pragma once

#include "data/models/product_group/product_group.h"

#include <QHash>
#include <QList>
#include <QString>

namespace palvik {

class ProductGroupTree {
public:
    ProductGroupTree() = default;
    explicit ProductGroupTree(const QList<ProductGroup> &groups);

    const QList<ProductGroup> &groups() const { return groups_; }
    // The first group of that uid, or null.
    const ProductGroup *byUid(const QString &uid) const;
    // The groups naming parentUid as their parent, in list order; the roots for an empty uid.
    QList<const ProductGroup *> children(const QString &parentUid) const;
    bool hasChildren(const QString &uid) const { return childIndex_.contains(uid); }
    // Null for a root or a parent that names no group.
    const ProductGroup *parent(const ProductGroup &group) const;
    // Parent, grandparent, ... up to a root or a parent that names no group.
    QList<const ProductGroup *> ancestors(const ProductGroup &group) const;
    // Children, then child by child their descendants.
    QList<const ProductGroup *> descendants(const ProductGroup &group) const;

private:
    void collect(const QString &uid, QList<const ProductGroup *> &out, int depth) const;

    QList<ProductGroup> groups_;
    QHash<QString, qsizetype> firstByUid_;
    QHash<QString, QList<qsizetype>> childIndex_;
};

// The filter's groups after a tap on group (groups told apart by uid): a group not chosen comes in
// with its descendants, a chosen one goes with them; then each ancestor is chosen exactly when all
// its direct children are.
QList<ProductGroup> filterGroupsAfterTap(const ProductGroupTree &tree, const QList<ProductGroup> &selected,
                                         const ProductGroup &group);

} // namespace palvik
