// developerLog: lines for developers under a log name. Never give it tokens or PINs.
#pragma once

#include <QString>

namespace palvik {

void developerLog(const QString &message, const QString &name);

} // namespace palvik
