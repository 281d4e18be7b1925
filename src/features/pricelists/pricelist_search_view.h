// PricelistSearchView: the paged list of the tenant's price lists by name, with their creation
// time; activating a row hands the list to the caller.
#pragma once

#include "core/ui/list/infinite_pagination_list_data.h"
#include "features/pricelists/pricelist_price_infinite_pagination_cubit.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace palvik {

class InfinitePaginationListViewBase;
template <typename T, typename R, typename F, typename C> class InfinitePaginationListView;

struct PricelistSearchViewArgs {
    std::function<QList<QWidget *>(QWidget *context)> actions;
    std::function<ShortcutBindings(QWidget *context)> extraShortcuts;
    std::function<void(QWidget *context, const Pricelist &pricelist)> onOpen;
};

class PricelistSearchView : public QWidget {
    Q_OBJECT
public:
    using Cubit = PricelistInfinitePaginationCubit;
    using ListView = InfinitePaginationListView<Pricelist, PricelistListResponse, NoFilter, Cubit>;

    // Throws AppException without an application scope above the parent.
    PricelistSearchView(QWidget *parent, PricelistSearchViewArgs args);
    ~PricelistSearchView() override;

    Cubit *cubit() const;
    InfinitePaginationListViewBase *listView() const;

private:
    PricelistSearchViewArgs args_;
    ListView *list_ = nullptr;
};

} // namespace palvik
