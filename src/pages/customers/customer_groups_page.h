// CustomerGroupsPage: the main menu's customer groups page: all groups by name, each opened in
// the customer group dialog, and new ones created (Ctrl+N) and opened at once.
#pragma once

#include "app/app_page_widget.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class CustomerGroupSearchView;
class GlobalButtonBody;

class CustomerGroupsPage : public AppPageWidget {
    Q_OBJECT
public:
    explicit CustomerGroupsPage(QWidget *parent = nullptr);

    CustomerGroupSearchView *searchView() const { return view_; }

    // Opens the group and runs the search again once it closes, whatever happened there.
    QCoro::Task<> onOpenCustomerGroupOpenDialog(QWidget *context, QString customerGroupUid);
    QCoro::Task<> onOpenCreateCustomerGroupDialog(QWidget *context);

    // Registers the page by name; once at start.
    static void registerView();

private:
    CustomerGroupSearchView *view_ = nullptr;
};

} // namespace palvik
