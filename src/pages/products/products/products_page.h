// ProductsPage: the main menu's products page, the store product search of the device's store in
// the page frame, with the product row actions and their hints.
#pragma once

#include "app/app_page_widget.h"

namespace palvik {

class StoreProductSearchView;

class ProductsPage : public AppPageWidget {
    Q_OBJECT
public:
    explicit ProductsPage(QWidget *parent = nullptr);

    StoreProductSearchView *searchView() const { return view_; }

    // Registers the page by name; once at start.
    static void registerView();

private:
    StoreProductSearchView *view_;
};

} // namespace palvik
