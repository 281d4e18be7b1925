// CustomerGroupCustomersSearchView: the members of one customer group page by page, with the
// customer search's columns and no search field; CustomerGroupCustomersListWidget: that list in
// the customer group dialog, where rows are marked to be removed together and each member opens
// in the customer information.
#pragma once

#include "core/ui/list/global_list_item_action.h"
#include "core/ui/list/infinite_pagination_list_data.h"
#include "features/customer_groups/customer_group_infinite_pagination_cubit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace palvik {

class CustomerGroupOpenCubit;
class CustomerGroupRepository;
class InfinitePaginationListViewBase;
template <typename T, typename R, typename F, typename C> class InfinitePaginationListView;

struct CustomerGroupCustomersSearchViewArgs {
    // Given: the list works with it and leaves it open; else it makes its own from these two.
    CustomerGroupCustomersInfinitePaginationCubit *cubit = nullptr;
    CustomerGroupRepository *repository = nullptr;
    QString customerGroupUid;
    bool selectable = false;
    std::optional<InfinitePaginationItemSelectionData<CustomerGroupCustomersInfinitePaginationCubit>> selectionData;
    std::function<std::vector<GlobalListItemAction>(QWidget *context, const Customer &customer)> itemActionsBuilder;
};

class CustomerGroupCustomersSearchView : public QWidget {
    Q_OBJECT
public:
    using Cubit = CustomerGroupCustomersInfinitePaginationCubit;
    using ListView = InfinitePaginationListView<Customer, CustomerListResponse, NoFilter, Cubit>;

    explicit CustomerGroupCustomersSearchView(CustomerGroupCustomersSearchViewArgs args, QWidget *parent = nullptr);
    ~CustomerGroupCustomersSearchView() override;

    Cubit *cubit() const;
    InfinitePaginationListViewBase *listView() const;

private:
    QWidget *buildRow(QWidget *context, const InfinitePaginationItemBuilderData<Customer> &data);

    CustomerGroupCustomersSearchViewArgs args_;
    QPointer<Cubit> cubit_;
    ListView *list_ = nullptr;
};

class CustomerGroupCustomersListWidget : public QWidget {
    Q_OBJECT
public:
    // Both holders are the dialog's and outlive the list.
    CustomerGroupCustomersListWidget(CustomerGroupOpenCubit *open, CustomerGroupCustomersInfinitePaginationCubit *pagination,
                                     QWidget *parent = nullptr);

    CustomerGroupCustomersSearchView *searchView() const { return view_; }

private:
    CustomerGroupCustomersSearchView *view_ = nullptr;
};

} // namespace palvik
