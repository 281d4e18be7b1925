// QuickSaleCategoryCubit: the quick-sale category the touch grid shows (the store's root, a child,
// or a parent), read with its child categories and products and sorted by name.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/category/category.h"

#include <QString>
#include <qcoro/qcorotask.h>
#include <variant>

namespace palvik {

class CategoryRepository;

struct QuickSaleCategoryState {
    AsyncData<Category> category;

    bool operator==(const QuickSaleCategoryState &) const = default;
};

// One entry of the grid: a child category or a product.
using QuickSaleItem = std::variant<ChildCategory, StoreProduct>;

class QuickSaleCategoryCubit final : public Cubit<QuickSaleCategoryState> {
    Q_OBJECT
public:
    // Reads the root at once. An empty root uid reads nothing: the store names no category.
    QuickSaleCategoryCubit(CategoryRepository &repository, QString rootCategoryUid, QObject *parent = nullptr);

    const QString &rootCategoryUid() const { return root_; }

    void onInit();
    void onCategorySelected(const ChildCategory &category);
    // Only a shown category with a parent has somewhere to go.
    void onGoBack();

    // The grid's entries: the child categories, then the products, each in the category's order.
    static QList<QuickSaleItem> itemsOf(const Category &category);

private:
    QCoro::Task<> getCategory(QString categoryUid);

    CategoryRepository &repository_;
    QString root_;
    // Only the newest read may show: a quick second tap must not end on the first category.
    qint64 reads_ = 0;
};

} // namespace palvik
