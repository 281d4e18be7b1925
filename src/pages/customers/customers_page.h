// CustomersPage: the main menu's customers page, the customer search in the page frame.
#pragma once

#include "app/app_page_widget.h"

namespace palvik {

class CustomerSearchView;

class CustomersPage : public AppPageWidget {
    Q_OBJECT
public:
    explicit CustomersPage(QWidget *parent = nullptr);

    CustomerSearchView *searchView() const { return view_; }

    // Registers the page by name; once at start.
    static void registerView();

private:
    CustomerSearchView *view_;
};

} // namespace palvik
