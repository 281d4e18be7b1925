// CustomerContactSearchView: the tenant's contacts page by page, searched by name, with the
// columns name, mobile, e-mail and customers; per row Add (only for a customer, disabled for a
// contact it already has) and Edit; and "Create new". Add and a new contact close the dialog
// around the view with their action.
#pragma once

#include "core/ui/list/infinite_pagination_list_data.h"
#include "data/models/customer/customer.h"
#include "features/customers/contacts/customer_contact_action.h"
#include "features/customers/contacts/customer_contact_infinite_pagination_cubit.h"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class AppScope;
class InfinitePaginationListViewBase;
template <typename T, typename R, typename F, typename C> class InfinitePaginationListView;

struct CustomerContactSearchViewArgs {
    // With a customer, a contact can be added to it and a new one is created on it.
    std::optional<Customer> customer;
    // Kept for the contacts made from here; nothing acts on it yet.
    bool createNewSendTwoInvoiceExtensionActivationInitial = false;
    // The application's scope; the one above the parent when not given.
    AppScope *scope = nullptr;
};

class CustomerContactSearchView : public QWidget {
    Q_OBJECT
public:
    using Cubit = CustomerContactInfinitePaginationCubit;
    using ListView = InfinitePaginationListView<CustomerContactWithCustomers, CustomerContactSearchListResponse,
                                                NoFilter, Cubit>;

    // Throws AppException without a scope.
    CustomerContactSearchView(QWidget *parent, CustomerContactSearchViewArgs args);
    ~CustomerContactSearchView() override;

    // Name 3, mobile 2, e-mail 3, customers 3.
    static QList<InfinitePaginationSearchColumn<CustomerContactWithCustomers>> defaultColumns();

    Cubit *cubit() const;
    InfinitePaginationListViewBase *listView() const;

    QCoro::Task<> onCreateNew();
    QCoro::Task<> onEdit(CustomerContactWithCustomers contact);

private:
    std::optional<QString> customerUid() const;
    void closeWith(const CustomerContactAction &action);
    QWidget *buildRow(QWidget *context, const InfinitePaginationItemBuilderData<CustomerContactWithCustomers> &data);

    CustomerContactSearchViewArgs args_;
    ListView *list_ = nullptr;
};

} // namespace palvik
