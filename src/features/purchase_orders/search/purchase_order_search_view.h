// PurchaseOrderSearchView: the one purchase order list (search field, filter button, columns)
// over PurchaseOrderInfinitePaginationSearchCubit; Enter on a text that finds exactly one
// purchase order of the organisation hands it over, when the view could have offered it. And
// the picker dialog around it.
#pragma once

#include "features/purchase_orders/search/purchase_order_infinite_pagination_search_cubit.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class InfinitePaginationListViewBase;
class PurchaseRepository;
template <typename T, typename R, typename F, typename C> class InfinitePaginationListView;

struct PurchaseOrderSearchViewArgs {
    using State = PurchaseOrderInfinitePaginationSearchCubit::State;
    // Also what a reset returns to.
    PurchaseOrderSearchFilter filter;
    std::function<void(QWidget *context, const PurchaseOrder &purchaseOrder)> onPurchaseOrderPressed;
    // Without it there is no filter button.
    std::function<void(QWidget *context)> onFilterPressed;
    // Rows it refuses cannot be chosen; without it all can.
    std::function<bool(const PurchaseOrder &)> isPurchaseOrderSelectable;
    std::function<QList<QWidget *>(QWidget *context, const State &state)> actionsBuilder;
    // Ctrl+N.
    std::function<void(QWidget *context)> onCreatePurchaseOrder;
    // The repository of the scope above the parent when not given.
    PurchaseRepository *repository = nullptr;
};

// The one purchase order of the organisation whose number or supplier the text finds; none for
// no hit, several, or a failed search (which shows its banner). Never throws.
QCoro::Task<std::optional<PurchaseOrder>> onSearchForPurchaseOrderExactMatch(QWidget *context, QString text,
                                                                            PurchaseRepository &repository);

class PurchaseOrderSearchView : public QWidget {
    Q_OBJECT
public:
    using Cubit = PurchaseOrderInfinitePaginationSearchCubit;
    using ListView = InfinitePaginationListView<PurchaseOrder, PurchaseOrderListResponse, PurchaseOrderSearchFilter, Cubit>;

    // Throws AppException when no repository is given and no scope is above the parent.
    PurchaseOrderSearchView(QWidget *parent, PurchaseOrderSearchViewArgs args);
    ~PurchaseOrderSearchView() override;

    Cubit *cubit() const;
    InfinitePaginationListViewBase *listView() const;
    // The store column shows unless exactly one store is chosen.
    static bool showsStoreColumn(const PurchaseOrderSearchFilter &filter);
    // What Enter on the text does; the exact match first.
    QCoro::Task<> onSubmitted(QString text);

private:
    bool selectable(const PurchaseOrder &purchaseOrder) const;
    QWidget *buildHeader();
    QWidget *buildRow(QWidget *context, const PurchaseOrder &purchaseOrder);

    PurchaseOrderSearchViewArgs args_;
    PurchaseRepository *repository_ = nullptr;
    ListView *list_ = nullptr;
};

struct PurchaseOrderSearchDialogOptions {
    std::function<bool(const PurchaseOrder &)> isPurchaseOrderSelectable;
    // Without it the dialog offers no filter button.
    std::function<void(QWidget *context)> onFilterPressed;
};

// The picker: the chosen purchase order, none when dismissed.
QCoro::Task<std::optional<PurchaseOrder>> openPurchaseOrderSearchDialog(QWidget *from, QString title,
                                                                       PurchaseOrderSearchFilter filter,
                                                                       PurchaseOrderSearchDialogOptions options = {});

} // namespace palvik
