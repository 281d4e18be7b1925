// ProductGroupFilterWidget: the product group panel of the store product filter, with its own
// search state holder, and ProductGroupFilterChildrenCheckboxesWidget, one level of its tree of
// tri-state boxes. The selection comes from the search filter at every refresh.
#pragma once

#include "core/ui/global_pressable.h"
#include "data/models/product_group/product_group.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>

namespace palvik {

class FilterSearchPanel;
class GlobalCheckboxListTileWidget;
class GlobalDropdownIcon;
class ProductGroupFilterSearchCubit;
class ProductGroupTree;

// The open/close control of a tree row with children: a down arrow that turns while open.
class ProductGroupExpandButton : public GlobalPressable {
    Q_OBJECT
public:
    static constexpr qint64 turnMs = 200;
    ProductGroupExpandButton(bool expanded, QWidget *parent = nullptr);
    GlobalDropdownIcon *icon() const { return icon_; }
    void setOpen(bool expanded);

protected:
    void paintEvent(QPaintEvent *) override {}

private:
    GlobalDropdownIcon *icon_;
};

struct ProductGroupFilterChildrenArgs {
    QString parentUid;
    const ProductGroupTree *tree = nullptr;
    QList<ProductGroup> allItems;
    QList<ProductGroup> filteredItems;
    QSet<QString> selectedUids;
    QSet<QString> expandedGroups;
    QString searchText;
    std::function<void(const ProductGroup &)> onTap;
    std::function<void(const QString &uid)> onToggleExpansion;
};

class ProductGroupFilterChildrenCheckboxesWidget : public QWidget {
    Q_OBJECT
public:
    explicit ProductGroupFilterChildrenCheckboxesWidget(ProductGroupFilterChildrenArgs args, QWidget *parent = nullptr);

    // Updates the boxes in place; rows are made anew only where the level's groups changed.
    void setArgs(ProductGroupFilterChildrenArgs args);

    // The tri-state value: ticked, mixed (nullopt) or empty.
    static std::optional<bool> valueOf(const ProductGroup &group, const ProductGroupTree &tree,
                                       const QSet<QString> &selectedUids);

    struct Entry {
        ProductGroup group;
        GlobalCheckboxListTileWidget *box = nullptr;
        GlobalDropdownIcon *arrow = nullptr;
        QWidget *expandButton = nullptr;
        ProductGroupFilterChildrenCheckboxesWidget *children = nullptr;
        QWidget *childSlot = nullptr;
    };
    const QList<Entry> &entries() const { return entries_; }

private:
    QList<const ProductGroup *> nodes() const;
    void build();
    void refreshEntry(Entry &entry);

    ProductGroupFilterChildrenArgs args_;
    QList<Entry> entries_;
};

struct ProductGroupFilterWidgetArgs {
    QString title;
    qint64 activeCount = 0;
    QList<ProductGroup> allGroups;
    QList<ProductGroup> selectedGroups;
    std::function<void(const ProductGroup &)> onTap;
};

class ProductGroupFilterWidget : public QWidget {
    Q_OBJECT
public:
    explicit ProductGroupFilterWidget(ProductGroupFilterWidgetArgs args, QWidget *parent = nullptr);

    // The filter's new selection and count.
    void setSelection(qint64 activeCount, QList<ProductGroup> selectedGroups);

    ProductGroupFilterSearchCubit *cubit() const { return cubit_; }
    FilterSearchPanel *panel() const { return panel_; }
    ProductGroupFilterChildrenCheckboxesWidget *roots() const { return roots_; }

private:
    void refresh();
    ProductGroupFilterChildrenArgs rootArgs();

    ProductGroupFilterWidgetArgs args_;
    ProductGroupFilterSearchCubit *cubit_;
    FilterSearchPanel *panel_ = nullptr;
    ProductGroupFilterChildrenCheckboxesWidget *roots_ = nullptr;
};

} // namespace palvik
