// ServiceListServices: what other areas use of the service order lists (opening one service
// case from anywhere). The default opens the registry's placeholder of the case dialog and
// answers false until the service lists install their own; tests install recording fakes.
#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class ServiceListServices {
public:
    virtual ~ServiceListServices() = default;

    // Opens the service case (again while its dialog asks to be reopened); true when the case
    // was changed in any of those rounds. The focus goes back where it was.
    virtual QCoro::Task<bool> openServiceOrder(QWidget *from, QString serviceOrderUid, bool readOnly = false);

    // The installed services, or nullptr. The caller keeps ownership.
    static ServiceListServices *current();
    static void install(ServiceListServices *services);
    // The installed services, else the defaults.
    static ServiceListServices &get();
};

} // namespace palvik
