// CustomerInfoDialog: one stored customer in full. While the customer loads the window's
// loading overlay shows; a failed load shows a warning with "Try again"; the loaded customer
// shows in a 1150 wide frame with a two-line header, a vertical tab per part and the keys to
// edit and delete it. Closing answers what changed.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/tab/global_focusable_tab_widget.h"
#include "core/ui/tab/global_tab_view_widget.h"
#include "features/customers/customer_services.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class CustomerInfoCubit;
class CustomerShortcutsCubit;
struct CustomerInfoState;

enum class CustomerInfoTab {
    general,
    orders,
    serviceOrders,
    messages,
    addresses,
    contacts,
    departments,
    customerGroups,
    loyalty
};

class CustomerInfoDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "CustomerInfoDialog";
    static constexpr int dialogWidth = 1150;
    static constexpr int bodyHeight = 680;

    // cubit: loaded; both holders are kept by the caller. tabs: from visibleTabs.
    CustomerInfoDialog(CustomerInfoCubit *cubit, CustomerShortcutsCubit *shortcuts, bool allowEdit,
                       QList<CustomerInfoTab> tabs, QWidget *parent = nullptr);

    // None when closed before the customer was shown and nothing was changed.
    static QCoro::Task<std::optional<CustomerInfoDialogResult>> open(QWidget *from, QString customerUid,
                                                                     bool allowEdit = true,
                                                                     bool updatesOpenSale = true);

    // The tabs a customer shows, in order.
    static QList<CustomerInfoTab> visibleTabs(const Customer &customer, bool serviceExtension,
                                              bool loyaltyPointsExtension);

    CustomerInfoCubit &cubit() const { return *cubit_; }
    CustomerShortcutsCubit &shortcuts() const { return *shortcuts_; }
    bool allowEdit() const { return allowEdit_; }
    const QList<CustomerInfoTab> &tabs() const { return tabs_; }
    // Null until the body is built.
    GlobalTabViewVerticalWidget *tabView() const { return tabView_; }
    std::optional<CustomerInfoTab> currentTab() const;
    // The frame of the shown page; null while there is none.
    GlobalFocusableTabWidget *pageFrame() const { return frame_; }
    QLabel *nameLabel() const { return name_; }
    QLabel *parentLine() const { return parentLine_; }
    // Whether the shown page holds the focus.
    bool isTabFocused() const;

    void onRefocusTabBar();
    // Edit dialog, then a reload when it saved.
    QCoro::Task<> onEditCustomer();
    // The checks, the question, then the deletion.
    QCoro::Task<> onDeleteCustomer();

private:
    QWidget *buildHeader();
    QWidget *buildBody();
    QWidget *buildFooter();
    QWidget *buildPage(CustomerInfoTab tab);
    void onState(const CustomerInfoState &previous, const CustomerInfoState &now);
    void refreshHeader();
    void refreshCounts();
    void closeWithResult();
    std::optional<int> countOf(CustomerInfoTab tab) const;

    CustomerInfoCubit *cubit_;
    CustomerShortcutsCubit *shortcuts_;
    bool allowEdit_;
    QList<CustomerInfoTab> tabs_;
    QLabel *name_ = nullptr;
    QLabel *parentLine_ = nullptr;
    QPointer<GlobalTabViewVerticalWidget> tabView_;
    QPointer<GlobalFocusableTabWidget> frame_;
};

} // namespace palvik
