// ProductGroupSelectionView: the product group picker's body: the submit button while a group
// is chosen, the debounced name search and the tree of tri-state rows. openProductGroupSelectionDialog
// shows it full size and answers the compact choice (a complete branch as its top group).
#pragma once

#include "core/debouncer.h"
#include "data/models/product_group/product_group.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonPrimary;
class GlobalCheckboxListTileWidget;
class GlobalTextFieldSearchWidget;
class ProductGroupExpandButton;
class ProductGroupSelectionCubit;

// One row and, while open, its visible children below it, indented.
class ProductGroupSelectionRow : public QWidget {
    Q_OBJECT
public:
    ProductGroupSelectionRow(ProductGroupSelectionCubit *cubit, ProductGroup group, QWidget *parent = nullptr);

    const ProductGroup &group() const { return group_; }
    GlobalCheckboxListTileWidget *box() const { return box_; }
    ProductGroupExpandButton *expandButton() const { return expand_; }
    const QList<ProductGroupSelectionRow *> &childRows() const { return children_; }
    // How often this row's own look was redrawn (its values changed).
    int rebuilds() const { return rebuilds_; }

    // Follows the holder's state; only rows whose own values changed redraw.
    void sync();

private:
    struct Look {
        std::optional<bool> value;
        bool hasChildren = false;
        bool expanded = false;
        QList<QString> visibleChildren;
        bool operator==(const Look &) const = default;
    };
    Look look() const;

    ProductGroupSelectionCubit *cubit_;
    ProductGroup group_;
    GlobalCheckboxListTileWidget *box_ = nullptr;
    ProductGroupExpandButton *expand_ = nullptr;
    QWidget *childArea_ = nullptr;
    QList<ProductGroupSelectionRow *> children_;
    std::optional<Look> shown_;
    int rebuilds_ = 0;
};

class ProductGroupSelectionView : public QWidget {
    Q_OBJECT
public:
    // The holder stays the caller's.
    ProductGroupSelectionView(ProductGroupSelectionCubit *cubit, std::function<void(QList<ProductGroup>)> onSubmit,
                              QWidget *parent = nullptr);
    ~ProductGroupSelectionView() override;

    GlobalButtonPrimary *submitButton() const { return submit_; }
    GlobalTextFieldSearchWidget *searchField() const { return search_; }
    const QList<ProductGroupSelectionRow *> &rootRows() const { return roots_; }
    void submit();

private:
    void sync();

    ProductGroupSelectionCubit *cubit_;
    std::function<void(QList<ProductGroup>)> onSubmit_;
    GlobalButtonPrimary *submit_ = nullptr;
    GlobalTextFieldSearchWidget *search_ = nullptr;
    QWidget *tree_ = nullptr;
    QList<ProductGroupSelectionRow *> roots_;
    QList<QString> rootUids_;
    SearchDebouncer debouncer_;
};

// The chosen groups, or none when dismissed.
QCoro::Task<std::optional<QList<ProductGroup>>> openProductGroupSelectionDialog(QWidget *from, QString title,
                                                                              QList<QString> selectedGroupUids,
                                                                              QList<ProductGroup> allGroups);

} // namespace palvik
