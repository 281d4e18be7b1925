// The customer search as a dialog: to pick one customer, with the caller's own callbacks, and
// to mark several customers to add (a group's members).
#pragma once

#include "features/customers/customer_services.h"
#include "features/customers/search/customer_search_view.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

struct SelectCustomerDialogArgs {
    std::optional<QList<CustomerTypeENUM>> customerTypes;
    // Default: "Add customer".
    std::optional<QString> dialogTitle;
    QList<QString> excludedCustomerUids;
    std::optional<QString> initialSearchText;
    bool updatesOpenSale = true;
};

// The customer picked with Add or created from the search; none when dismissed.
QCoro::Task<std::optional<Customer>> onOpenSelectCustomerDialog(QWidget *from, SelectCustomerDialogArgs args = {});


// Completes when the dialog closes, without a value: the callbacks tell the outcome.
QCoro::Task<> openCustomerSearchDialog(QWidget *from, CustomerSearchDialogArgs args);

struct CustomerSearchSelectToAddDialogArgs {
    // Extra columns; they capture whatever state of the caller they read, as the routed dialog
    // is not the caller's child.
    std::function<QList<InfinitePaginationSearchColumn<Customer>>(QWidget *context)> additionalColumnsBuilder;
    QString dialogTitle;
    QList<QString> alreadyAddedCustomerUids;
};

// The uids of the customers marked and submitted; none when dismissed.
QCoro::Task<std::optional<QList<QString>>> openCustomerSearchSelectToAddDialog(QWidget *from,
                                                                               CustomerSearchSelectToAddDialogArgs args);

} // namespace palvik
