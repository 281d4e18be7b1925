// onOpenExistingCustomersFoundDialog: the customers that already hold a new or changed
// customer's mobile, e-mail or VAT number, and whether to save all the same.
#pragma once

#include "features/customers/form/customer_form_data.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// True when the user chose to go on; the question is asked only while the tenant's duplicate
// check for that field is off. isNew asks the create question, else the update question.
QCoro::Task<bool> onOpenExistingCustomersFoundDialog(QWidget *from, CustomerTypeENUM customerType,
                                                     ExistingCustomersFound found, bool isNew);

} // namespace palvik
