// CustomerInfoCustomerGroupsTabWidget: the customer information's groups tab: the groups the
// customer is in, each opened or left, and the customer added to another group chosen in the
// group search.
#pragma once

#include "features/deliveries/dialog_overlay_hold.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CustomerInfoCubit;
class CustomerShortcutsCubit;
class FocusNode;
class GlobalButtonBody;
struct CustomerGroup;
struct CustomerInfoState;

class CustomerInfoCustomerGroupsTabWidget : public QWidget {
    Q_OBJECT
public:
    // Both holders are the dialog's and outlive the tab.
    CustomerInfoCustomerGroupsTabWidget(CustomerInfoCubit &cubit, CustomerShortcutsCubit &shortcuts, bool isTabFocused,
                                        std::function<void()> onRefocusTabBar, QWidget *parent = nullptr);
    ~CustomerInfoCustomerGroupsTabWidget() override;

    GlobalButtonBody *addButton() const { return add_; }
    FocusNode *firstCustomerGroupShowFocusNode() const { return firstShow_; }

    QCoro::Task<> onAddCustomerToCustomerGroup();
    QCoro::Task<> onRemoveCustomerFromCustomerGroup(CustomerGroup group);

private:
    void rebuild();
    void onState(const CustomerInfoState &previous, const CustomerInfoState &state);

    QPointer<CustomerInfoCubit> cubit_;
    bool isTabFocused_;
    std::function<void()> onRefocusTabBar_;
    FocusNode *firstShow_;
    QWidget *content_ = nullptr;
    GlobalButtonBody *add_ = nullptr;
    DialogOverlayHold overlay_;
    bool built_ = false;
};

} // namespace palvik
