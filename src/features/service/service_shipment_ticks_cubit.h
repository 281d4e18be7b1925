// ServiceShipmentTicksCubit: the application-wide ticks of the service shipments page, kept
// while the user moves between pages.
#pragma once

#include "core/cubit.h"

#include <QStringList>

namespace palvik {

struct ServiceShipmentTicksState {
    QStringList ticks;

    bool operator==(const ServiceShipmentTicksState &) const = default;
};

class ServiceShipmentTicksCubit : public Cubit<ServiceShipmentTicksState> {
    Q_OBJECT
public:
    // No ticks.
    explicit ServiceShipmentTicksCubit(QObject *parent = nullptr) : Cubit(ServiceShipmentTicksState{}, parent) {}
};

} // namespace palvik
