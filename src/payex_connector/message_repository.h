// MessageRepository: the latest messages that the terminal sent, except its pings, in arrival
// order. Nothing reads them in the program; they are kept for a look in the debugger.
#pragma once

#include "payex_connector/payex_message.h"

#include <QList>

namespace palvik {

class MessageRepository {
public:
    // Older messages are dropped beyond this many.
    static constexpr qsizetype maxMessages = 100;

    void add(PayexMessage message);
    const QList<PayexMessage> &messages() const { return messages_; }

private:
    QList<PayexMessage> messages_;
};

} // namespace palvik
