// StoreProductSearchView: the paged search of one store's products: the product rows (with the
// gross profit on demand), the gross-profit switch with Ctrl+D unless the caller gives its own
// actions, "Found N products", the filter button and, in select mode, check boxes on the rows
// that are not added yet.
#pragma once

#include "core/ui/list/global_list_item_action.h"
#include "core/ui/list/infinite_pagination_list_data.h"
#include "features/products/store_product_infinite_pagination_search_cubit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace palvik {

class InfinitePaginationListViewBase;
class AppScope;
struct ProductProperty;
template <typename T, typename R, typename F, typename C> class InfinitePaginationListView;

struct StoreProductSearchViewArgs {
    using Cubit = StoreProductInfinitePaginationSearchCubit;

    std::optional<QString> initialSearchText;
    std::optional<QString> sortBy;
    std::function<QList<GlobalShortcutHintTextWidget *>()> itemShortcutHints;
    QList<QString> visibleProductVariantPropertyUids;
    // Replaces the default product row.
    std::function<QWidget *(QWidget *context, const InfinitePaginationItemBuilderData<StoreProduct> &data)>
        overrideItemBuilder;
    // Replaces the gross-profit switch; Ctrl+D is then not bound.
    std::function<QList<QWidget *>(QWidget *context, const Cubit::State &state)> actions;
    std::optional<InfinitePaginationItemSelectionData<Cubit>> selectionData;
    StoreProductSearchFilter filter;
    std::function<void(QWidget *context)> onFilterPressed;
    // Rows of these cannot be selected and show no check box.
    QList<QString> alreadyAddedProductUids;
    // The trailing actions of each row, each bound as Ctrl and its key on the focused row.
    std::function<std::vector<GlobalListItemAction>(QWidget *context, const StoreProduct &product)>
        itemActionsBuilder;
    bool isSelectMode = false;
    std::function<QWidget *(QWidget *context, Cubit *cubit)> listHeaderBuilder;
    bool autofocus = true;
    // The application's scope; the one above the parent when not given.
    AppScope *scope = nullptr;
};

// A row's product body, made anew whenever the holder's gross-profit switch changes.
class StoreProductRowBody : public QWidget {
    Q_OBJECT
public:
    StoreProductRowBody(StoreProduct product, QList<ProductProperty> properties,
                        StoreProductInfinitePaginationSearchCubit *cubit, QWidget *parent = nullptr);

private:
    void build(bool showGrossProfit);

    StoreProduct product_;
    QList<ProductProperty> properties_;
    QVBoxLayout *layout_ = nullptr;
    QPointer<QWidget> body_;
};

class StoreProductSearchView : public QWidget {
    Q_OBJECT
public:
    using Cubit = StoreProductInfinitePaginationSearchCubit;
    using ListView = InfinitePaginationListView<StoreProduct, StoreProductListResponse, StoreProductSearchFilter, Cubit>;

    // Throws AppException when no scope is given and none is above the parent.
    StoreProductSearchView(QWidget *parent, StoreProductSearchViewArgs args);
    ~StoreProductSearchView() override;

    // The view around a widget of it (a row action's context), or nullptr.
    static StoreProductSearchView *of(QWidget *widget);

    // The option properties a row shows: the asked ones, else a variant's required ones (all
    // when it names none), else none.
    static QList<ProductProperty> visibleProperties(const StoreProduct &product,
                                                    const QList<QString> &visibleProductVariantPropertyUids);

    Cubit *cubit() const;
    InfinitePaginationListViewBase *listView() const;

private:
    QWidget *buildRow(QWidget *context, const InfinitePaginationItemBuilderData<StoreProduct> &data);

    StoreProductSearchViewArgs args_;
    QPointer<AppScope> scope_;
    ListView *list_ = nullptr;
};

// The switch of the rows' gross profit, following the state holder's value; "Show details" and
// the Ctrl+D hint.
class CostPriceToggleSwitchWidget : public QWidget {
    Q_OBJECT
public:
    explicit CostPriceToggleSwitchWidget(StoreProductInfinitePaginationSearchCubit *cubit, QWidget *parent = nullptr);

    bool value() const;
    QWidget *switchWidget() const { return switch_; }

private:
    void build();

    QPointer<StoreProductInfinitePaginationSearchCubit> cubit_;
    QWidget *switch_ = nullptr;
};

} // namespace palvik
