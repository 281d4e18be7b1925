// GlobalListItemBodyCustomerTypeIcon: the person or company building icon of customer, order and
// order-handling rows.
#pragma once

#include "data/models/enums/customers_enums.h"

#include <QLabel>

namespace palvik {

class GlobalListItemBodyCustomerTypeIcon : public QLabel {
    Q_OBJECT
public:
    static constexpr int size = 28;
    explicit GlobalListItemBodyCustomerTypeIcon(CustomerTypeENUM type, QWidget *parent = nullptr);
    // A person for a person, the building for every other type.
    static char32_t iconFor(CustomerTypeENUM type);
};

} // namespace palvik
