// ProductSearchHeaderWidget: the top of the touch products column: the search field with its
// filter button and Browse, then the show-details switch (while a search is listed) and the
// "Add when exact match" box.
#pragma once

#include "pages/sale/touch/features/products/product_search_input.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;

namespace palvik {

class GlobalButtonSecondary;
class GlobalCheckboxWidget;
class GlobalTextFieldSearchWidget;
class StoreProductInfinitePaginationSearchCubit;

struct ProductSearchHeaderArgs {
    std::function<void()> onClear;
    std::function<void(const QString &)> onChanged;
    std::function<void()> onFilter;
    std::function<void(const ProductSearchInput &)> onSubmit;
    // An empty value leaves the flag as it is.
    std::function<void(std::optional<bool>)> onAddExactMatchChanged;
    bool addExactMatch = true;
    std::function<void()> onBrowse;
};

class ProductSearchHeaderWidget : public QWidget {
    Q_OBJECT
public:
    ProductSearchHeaderWidget(StoreProductInfinitePaginationSearchCubit *cubit, ProductSearchHeaderArgs args,
                              QWidget *parent = nullptr);

    GlobalTextFieldSearchWidget *searchField() const { return search_; }
    // Null while the filter shows no criterion.
    QWidget *filterButton() const { return filter_; }
    GlobalButtonSecondary *browseButton() const { return browse_; }
    // Null while no search text is active.
    QWidget *showDetailsSwitch() const { return details_; }
    GlobalCheckboxWidget *addExactMatchBox() const { return exactMatch_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QPointer<StoreProductInfinitePaginationSearchCubit> cubit_;
    ProductSearchHeaderArgs args_;
    GlobalTextFieldSearchWidget *search_ = nullptr;
    QHBoxLayout *filterSlot_ = nullptr;
    QPointer<QWidget> filter_;
    std::optional<std::pair<bool, qint64>> filterLook_;
    GlobalButtonSecondary *browse_ = nullptr;
    QHBoxLayout *detailsSlot_ = nullptr;
    QPointer<QWidget> details_;
    GlobalCheckboxWidget *exactMatch_ = nullptr;
};

} // namespace palvik
