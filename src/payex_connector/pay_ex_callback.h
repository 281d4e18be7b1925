// payExCallback: hands one message of the terminal to the backend and sends the terminal the
// message that the backend's answer names.
#pragma once

#include "payex_connector/payex_message.h"

#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;
class Terminal;

// Posts the message (only the keys the callback schema knows; a message it refuses is not
// posted) for the tenant; an answer with a message type goes to the terminal as that type and
// version alone. Never fails: a failure anywhere ends it without a report or a retry.
QCoro::Task<> payExCallback(CoreApi &api, QString tenantUid, QPointer<Terminal> terminal, PayexMessage message);

} // namespace palvik
