// CustomerShortcutsCubit: the customer information dialog's shortcut events. Each key press is
// pulsed (the event, then nothing again), so two presses of one key are two events.
#pragma once

#include "core/cubit.h"
#include "data/models/enums/customers_enums.h"

#include <optional>

namespace palvik {

class CustomerShortcutsCubit : public Cubit<std::optional<CustomerShortcutENUM>> {
    Q_OBJECT
public:
    explicit CustomerShortcutsCubit(QObject *parent = nullptr)
        : Cubit<std::optional<CustomerShortcutENUM>>(std::nullopt, parent) {}

    void onEditCustomerShortcutActivated() { pulseEmit(CustomerShortcutENUM::editCustomer); }
    void onDeleteCustomerShortcutActivated() { pulseEmit(CustomerShortcutENUM::deleteCustomer); }
    void onCreateNewShortcutActivated() { pulseEmit(CustomerShortcutENUM::createNew); }
};

} // namespace palvik
