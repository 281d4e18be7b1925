// RmaOrderServices: what other areas use of the RMA orders (the RMA order dialog). The default
// opens the registry's placeholder of the dialog until the RMA area installs its own; tests
// install recording fakes.
#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class RmaOrderServices {
public:
    virtual ~RmaOrderServices() = default;

    // Completes when the dialog has closed.
    virtual QCoro::Task<> openRmaOrderDialog(QWidget *from, QString rmaOrderUid);

    // The installed services, or nullptr. The caller keeps ownership.
    static RmaOrderServices *current();
    static void install(RmaOrderServices *services);
    // The installed services, else the defaults.
    static RmaOrderServices &get();
};

} // namespace palvik
