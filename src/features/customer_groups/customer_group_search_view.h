// CustomerGroupSearchView: the paged list of all customer groups by name with their creation
// time, and no search field; the caller adds columns, keys, an action area and what a row does.
// openCustomerGroupSearchDialog: that list as a dialog that ends with what the row action gives.
#pragma once

#include "core/ui/list/infinite_pagination_list_data.h"
#include "features/customer_groups/customer_group_infinite_pagination_cubit.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class AppScope;
class InfinitePaginationListViewBase;
template <typename T, typename R, typename F, typename C> class InfinitePaginationListView;

struct CustomerGroupSearchViewArgs {
    std::function<QList<InfinitePaginationSearchColumn<CustomerGroup>>(QWidget *context)> extraColumns;
    std::function<ShortcutBindings(QWidget *context)> extraShortcuts;
    std::function<QList<QWidget *>(QWidget *context)> actions;
    std::function<void(QWidget *context, const CustomerGroup &group)> onItemTap;
    // 20 on every side when not given.
    std::optional<QMargins> margin;
    // The application's scope; the one above the parent when not given.
    AppScope *scope = nullptr;
};

class CustomerGroupSearchView : public QWidget {
    Q_OBJECT
public:
    using Cubit = CustomerGroupInfinitePaginationCubit;
    using ListView = InfinitePaginationListView<CustomerGroup, CustomerGroupListResponse, NoFilter, Cubit>;

    // Throws AppException without an application scope given or above the parent.
    CustomerGroupSearchView(QWidget *parent, CustomerGroupSearchViewArgs args);
    ~CustomerGroupSearchView() override;

    Cubit *cubit() const;
    InfinitePaginationListViewBase *listView() const;

private:
    CustomerGroupSearchViewArgs args_;
    ListView *list_ = nullptr;
};

// What activating a row does in the dialog: a group closes it with that group, none keeps it open.
using CustomerGroupSearchItemTap = std::function<std::optional<CustomerGroup>(QWidget *context, const CustomerGroup &group)>;

// None when the dialog is closed without a group. Without onItemTap a row closes it with its group.
QCoro::Task<std::optional<CustomerGroup>> openCustomerGroupSearchDialog(
    QWidget *from, std::function<QList<InfinitePaginationSearchColumn<CustomerGroup>>(QWidget *context)> extraColumns,
    QString title, CustomerGroupSearchItemTap onItemTap);

} // namespace palvik
