// The terminal's latest messages.
#include "payex_connector/message_repository.h"

namespace palvik {

void MessageRepository::add(PayexMessage message) {
    messages_.append(std::move(message));
    if (messages_.size() > maxMessages) messages_.remove(0, messages_.size() - maxMessages);
}

} // namespace palvik
