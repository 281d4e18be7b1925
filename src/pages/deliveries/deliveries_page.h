// DeliveriesPage: the order handling's deliveries page: the tenant's delivery methods are loaded
// first (working, or the error with a retry), then the deliveries list; the page's
// UpdateDeliveriesCubit serves everything below it. OrderHandlingSoldNotDeliveredPage: the
// orders of the device's store sold and not yet handed out.
#pragma once

#include "app/app_page_widget.h"

#include <QPointer>

class QVBoxLayout;

namespace palvik {

class DeliveriesSearchView;
class UpdateDeliveriesCubit;

class DeliveriesPage : public AppPageWidget {
    Q_OBJECT
public:
    explicit DeliveriesPage(QWidget *parent = nullptr);

    UpdateDeliveriesCubit *updates() const;
    // Null until the delivery methods have loaded.
    DeliveriesSearchView *searchView() const;

    // Registers both order handling pages by name; once at start.
    static void registerViews();
};

class OrderHandlingSoldNotDeliveredPage : public AppPageWidget {
    Q_OBJECT
public:
    explicit OrderHandlingSoldNotDeliveredPage(QWidget *parent = nullptr);
};

} // namespace palvik
