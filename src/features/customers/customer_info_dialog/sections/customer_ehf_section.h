// CustomerEhfSection and CustomerCreditSection: whether a business customer gets EHF invoices
// (and where), and its credit limit, outstanding balance and payment terms.
#pragma once

#include "core/text_theme.h"
#include "data/models/customer/customer.h"

#include <QWidget>

namespace palvik {

class CustomerEhfSection : public QWidget {
    Q_OBJECT
public:
    CustomerEhfSection(const Customer &customer, const TextStyle &textStyle, QWidget *parent = nullptr);
};

class CustomerCreditSection : public QWidget {
    Q_OBJECT
public:
    CustomerCreditSection(const Customer &customer, const TextStyle &textStyle, QWidget *parent = nullptr);

    // Whether there is anything to show: a limit or balance other than 0, or payment terms.
    static bool hasContent(const Customer &customer);
};

} // namespace palvik
