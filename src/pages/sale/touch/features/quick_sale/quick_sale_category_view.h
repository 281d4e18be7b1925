// QuickSaleCategoryView: the quick-sale grid of the touch sale: the missing-category text, the
// working and error views, or QuickSaleCategoryListWidget with the shown category's tiles.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace palvik {

class GlobalButtonSecondary;
class GlobalWrapItem;
class QuickSaleCategoryCubit;
struct Category;

// One category: Back and its name when it has a parent, then the tiles or "No products".
class QuickSaleCategoryListWidget : public QWidget {
    Q_OBJECT
public:
    // from: the screen that adds and opens the product information (it outlives this list).
    QuickSaleCategoryListWidget(const Category &category, QuickSaleCategoryCubit *cubit, QWidget *from,
                                QWidget *parent = nullptr);

    // Null without a parent category.
    GlobalButtonSecondary *backButton() const { return back_; }
    // Child categories first, then products.
    const QList<GlobalWrapItem *> &tiles() const { return tiles_; }
    // Null while there are tiles.
    QLabel *emptyText() const { return empty_; }

private:
    GlobalButtonSecondary *back_ = nullptr;
    QList<GlobalWrapItem *> tiles_;
    QLabel *empty_ = nullptr;
};

class QuickSaleCategoryView : public QWidget {
    Q_OBJECT
public:
    explicit QuickSaleCategoryView(QuickSaleCategoryCubit *cubit, QWidget *parent = nullptr);

    // What shows now: the missing-category text, a working indicator, the error view or the list.
    QWidget *shown() const { return shown_; }
    // Null unless a category shows.
    QuickSaleCategoryListWidget *list() const { return qobject_cast<QuickSaleCategoryListWidget *>(shown_.data()); }

private:
    void rebuild();

    QPointer<QuickSaleCategoryCubit> cubit_;
    QVBoxLayout *layout_ = nullptr;
    QPointer<QWidget> shown_;
};

} // namespace palvik
