// PricelistsPage: the main menu's price lists page: the tenant's price lists by name, each opened
// in the price list dialog, and new ones created (Ctrl+N) and opened at once.
#pragma once

#include "app/app_page_widget.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class PricelistSearchView;
struct Pricelist;

class PricelistsPage : public AppPageWidget {
    Q_OBJECT
public:
    explicit PricelistsPage(QWidget *parent = nullptr);

    PricelistSearchView *searchView() const { return view_; }

    // Opens the list and runs the search again once it closes.
    QCoro::Task<> onOpenPricelist(QWidget *context, Pricelist pricelist);
    QCoro::Task<> onOpenCreatePricelistDialog(QWidget *context);

    // Registers the page by name; once at start.
    static void registerView();

private:
    PricelistSearchView *view_ = nullptr;
};

} // namespace palvik
