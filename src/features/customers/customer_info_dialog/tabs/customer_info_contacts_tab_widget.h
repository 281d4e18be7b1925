// CustomerInfoContactsTabWidget: the customer information's contacts tab: the customer's contact
// persons, linked from the contact search or made there, edited, removed from the customer, and
// given the TWO invoice service while the customer has it. A customer that represents a store
// has its contacts from the store: read-only.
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
struct CustomerContact;
struct CustomerInfoState;

class CustomerInfoContactsTabWidget : public QWidget {
    Q_OBJECT
public:
    // Both holders are the dialog's and outlive the tab.
    CustomerInfoContactsTabWidget(CustomerInfoCubit *cubit, CustomerShortcutsCubit *shortcuts, bool isTabFocused,
                                  std::function<void()> onRefocusTabBar, QWidget *parent = nullptr);
    ~CustomerInfoContactsTabWidget() override;

    bool isReadOnly() const;
    // Null when read-only.
    GlobalButtonBody *addButton() const { return add_; }
    FocusNode *firstContactEditFocusNode() const { return firstEdit_; }

    // The contact search for the customer, then the link or a reload.
    QCoro::Task<> onOpenAddContactSearch();
    QCoro::Task<> onEditContact(CustomerContact contact);
    QCoro::Task<> onRemoveContact(CustomerContact contact);
    QCoro::Task<> onAddTwoInvoice(CustomerContact contact);

private:
    void rebuild();
    void onState(const CustomerInfoState &previous, const CustomerInfoState &now);
    // Arrow Left on the button gives the focus to the tab bar.
    QWidget *refocusTabBarOnArrowLeft(QWidget *button, bool shouldRefocus = true) const;

    QPointer<CustomerInfoCubit> cubit_;
    bool isTabFocused_;
    std::function<void()> onRefocusTabBar_;
    FocusNode *firstEdit_;
    QWidget *content_ = nullptr;
    GlobalButtonBody *add_ = nullptr;
    DialogOverlayHold overlay_;
    bool built_ = false;
};

} // namespace palvik
