// CustomerSearchView: the one customer search, over the own register and, with the tenant's
// extension, the external one: a shared search text, the customer rows with their actions and
// the action row (external switch, Send SMS, Create new).
#pragma once

#include "core/ui/list/global_list_item_action.h"
#include "core/ui/list/infinite_pagination_list_data.h"
#include "features/customers/search/customer_infinite_pagination_cubit.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QVBoxLayout;

namespace palvik {

class AppScope;
class FocusNode;
class GlobalTouchSwitchWidget;
class InfinitePaginationListViewBase;
template <typename T, typename R, typename F, typename C> class InfinitePaginationListView;

struct CustomerSearchViewArgs {
    std::optional<QMargins> margin;
    // Set: every row gets Add, which hands the customer over (and closes the dialog around).
    std::function<void(Customer customer)> onAddActionPressed;
    std::function<QList<GlobalShortcutHintTextWidget *>()> itemShortcutHints;
    std::function<void(QWidget *context, Customer customer)> onCustomerCreated;
    std::optional<QString> initialSearchText;
    bool isSelectable = false;
    // Rows of these show no check box and cannot be marked.
    QList<QString> alreadyAddedCustomerUids;
    std::optional<InfinitePaginationItemSelectionData<CustomerInfinitePaginationCubit>> customerSelectionData;
    std::optional<InfinitePaginationItemSelectionData<CustomerExternalInfinitePaginationCubit>>
        customerExternalSelectionData;
    std::function<QList<InfinitePaginationSearchColumn<Customer>>(QWidget *context)> additionalColumnsBuilder;
    // Replaces the row actions entirely.
    std::function<std::vector<GlobalListItemAction>(QWidget *context, const Customer &customer,
                                                    std::function<void()> refresh)>
        itemActionsBuilder;
    // Also needs the tenant's external customer search extension.
    bool allowExternalSearch = false;
    // Not given: the first page only when the field already holds text.
    std::optional<bool> fetchOnInit;
    std::optional<Customer> parentCustomer;
    std::optional<QList<CustomerTypeENUM>> customerTypes;
    FocusNode *searchFocusNode = nullptr;
    bool autofocus = false;
    std::function<void()> onSearchArrowLeft;
    bool showActions = false;
    bool hideSendSmsButton = false;
    std::optional<QString> emptyText;
    QList<QString> excludedCustomerUids;
    bool updatesOpenSale = true;
    // The application's scope (repository, device, sale); the one above the parent when not given.
    AppScope *scope = nullptr;
};

class CustomerSearchView : public QWidget {
    Q_OBJECT
public:
    using OwnListView =
        InfinitePaginationListView<Customer, CustomerListResponse, NoFilter, CustomerInfinitePaginationCubit>;
    using ExternalListView = InfinitePaginationListView<CustomerExternal, CustomerExternalListResponse, NoFilter,
                                                        CustomerExternalInfinitePaginationCubit>;

    // Throws AppException when no scope is given and none is above the parent.
    CustomerSearchView(QWidget *parent, CustomerSearchViewArgs args);
    ~CustomerSearchView() override;

    // Name 3, type 2, mobile 2, e-mail 3.
    static QList<InfinitePaginationSearchColumn<Customer>> defaultColumns();

    bool isExternalSearch() const { return isExternalSearch_; }
    // Shows the external tab or the own one; the text stays in the shared field.
    void onExternalSearchChanged(bool isExternal, const QString &text = {});
    // The current text of the shared search field.
    QString searchText() const;
    // The search of the tab shown, again.
    void refreshResults();

    InfinitePaginationListViewBase *listView() const;
    // Null while the other tab shows.
    CustomerInfinitePaginationCubit *cubit() const;
    CustomerExternalInfinitePaginationCubit *externalCubit() const;
    // Null without the action row, or without the external tab.
    QWidget *actionRow() const { return actionRow_; }
    GlobalTouchSwitchWidget *externalSwitch() const;

private:
    bool externalOffered() const;
    void buildActionRow();
    void buildSwitch();
    void buildTab();
    void dropList();
    QWidget *buildRow(QWidget *context, const InfinitePaginationItemBuilderData<Customer> &data,
                      std::function<void()> toggleSelection, bool selected);
    std::vector<GlobalListItemAction> rowActions(QWidget *context, const Customer &customer,
                                                std::shared_ptr<QPointer<QWidget>> row);
    QWidget *buildHeader(QWidget *context, std::optional<Customer> first);
    ShortcutBindings actionKeys();

    QCoro::Task<> onAddPressed(Customer customer);
    QCoro::Task<> onViewPressed(QString customerUid);
    QCoro::Task<> onSendSmsPressed(QPointer<QWidget> anchor, std::optional<Customer> customer);
    QCoro::Task<> onCreateNewCustomer();

    CustomerSearchViewArgs args_;
    QPointer<AppScope> scope_;
    CustomerRepository *repository_;
    QVBoxLayout *layout_ = nullptr;
    FocusNode *focusNode_ = nullptr;
    QWidget *actionRow_ = nullptr;
    QHBoxLayout *switchSlot_ = nullptr;
    QPointer<GlobalTouchSwitchWidget> switch_;
    QPointer<InfinitePaginationListViewBase> list_;
    OwnListView *own_ = nullptr;
    ExternalListView *external_ = nullptr;
    QString searchText_;
    bool isExternalSearch_ = false;
};

} // namespace palvik
