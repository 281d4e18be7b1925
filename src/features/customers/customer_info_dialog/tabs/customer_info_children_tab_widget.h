// CustomerInfoChildrenTabWidget: the customer information's departments tab: the customers
// whose parent is this customer, searched page by page, created through the customer form with
// this parent, opened in their own information dialog and deleted.
#pragma once

#include "data/models/customer/customer.h"
#include "features/deliveries/dialog_overlay_hold.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class CustomerInfoCubit;
class CustomerSearchView;
class CustomerShortcutsCubit;
class FocusNode;
class GlobalButtonBody;
struct CustomerInfoState;

class CustomerInfoChildrenTabWidget : public QWidget {
    Q_OBJECT
public:
    // Both holders are the dialog's and outlive the tab.
    CustomerInfoChildrenTabWidget(CustomerInfoCubit *cubit, CustomerShortcutsCubit *shortcuts, bool isTabFocused,
                                  std::function<void()> onRefocusTabBar, QWidget *parent = nullptr);
    ~CustomerInfoChildrenTabWidget() override;

    GlobalButtonBody *createNewButton() const { return createNew_; }
    CustomerSearchView *searchView() const;
    bool searchFieldHasFocus() const;

    QCoro::Task<> onCreateNewChildCustomer();
    QCoro::Task<> onViewChild(Customer department, std::function<void()> refresh);
    QCoro::Task<> onDeleteChild(Customer department);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    void buildList();
    void refreshChildrenList();
    void onState(const CustomerInfoState &previous, const CustomerInfoState &now);

    QPointer<CustomerInfoCubit> cubit_;
    std::function<void()> onRefocusTabBar_;
    FocusNode *searchFocusNode_;
    GlobalButtonBody *createNew_ = nullptr;
    QVBoxLayout *listSlot_ = nullptr;
    QPointer<CustomerSearchView> search_;
    // The list's own search again; none until the first row was built.
    std::function<void()> refreshList_;
    DialogOverlayHold overlay_;
};

} // namespace palvik
