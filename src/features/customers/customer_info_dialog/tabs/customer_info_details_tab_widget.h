// CustomerInfoDetailsTabWidget: the General tab of the customer information dialog: the action
// buttons, the internal note, the parent, general, EHF and credit sections beside the recent
// orders summary, the extensions of a company and the five most recent orders.
#pragma once

#include "features/customers/customer_info_dialog/tabs/customer_info_tab_page.h"

#include <QPointer>
#include <functional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class CustomerActionButtons;
class CustomerExtensionsListWidget;
class CustomerRecentOrdersSectionWidget;
class OrderInfinitePaginationSearchCubit;
enum class CustomerExtensionCodeENUM;

struct CustomerInfoDetailsTabArgs {
    bool isTabFocused = false;
    bool allowEdit = true;
    std::function<void()> onEditCustomer;
    std::function<void()> onDeleteCustomer;
    std::function<void()> onRefocusTabBar;
};

class CustomerInfoDetailsTabWidget : public CustomerInfoTabPage {
    Q_OBJECT
public:
    CustomerInfoDetailsTabWidget(CustomerInfoCubit &cubit, CustomerInfoDetailsTabArgs args,
                                 QWidget *parent = nullptr);
    ~CustomerInfoDetailsTabWidget() override;

    // The search of the customer's orders, most recently changed first; null until the customer
    // has loaded.
    OrderInfinitePaginationSearchCubit *recentOrders() const { return recentOrders_; }
    // Null while the customer is not loaded.
    CustomerActionButtons *actionButtons() const;
    CustomerExtensionsListWidget *extensionsList() const { return extensions_; }

    // Activates the extension, asking first to complete a customer without e-mail or VAT
    // number. A second call while one runs does nothing.
    QCoro::Task<> onAddExtension(CustomerExtensionCodeENUM code);

protected:
    void onTabFocused() override;

private:
    void buildFrame();
    void rebuildTop();
    void refreshCompanyParts();
    QWidget *buildTop();

    CustomerInfoDetailsTabArgs args_;
    QVBoxLayout *content_ = nullptr;
    QVBoxLayout *topHolder_ = nullptr;
    QPointer<QWidget> top_;
    QPointer<QWidget> working_;
    QWidget *divider_ = nullptr;
    QPointer<CustomerActionButtons> buttons_;
    CustomerExtensionsListWidget *extensions_ = nullptr;
    CustomerRecentOrdersSectionWidget *recent_ = nullptr;
    OrderInfinitePaginationSearchCubit *recentOrders_ = nullptr;
    bool activating_ = false;
};

} // namespace palvik
