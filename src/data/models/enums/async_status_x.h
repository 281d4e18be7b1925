// Operations on the four statuses of value and action holders that screens branch on.
#pragma once

#include "core/async_data.h"

#include <functional>

class QWidget;

namespace palvik::AsyncStatusX {

bool isInProgress(AsyncStatus status);
bool isError(AsyncStatus status);
// Runs the callback only for error.
void when(AsyncStatus status, const std::function<void()> &onError);

// complete and error give what their builders make; idle and in progress run onInProgress and
// give the working indicator (size 50, centred) that the UI kit installs below.
QWidget *map(AsyncStatus status, const std::function<QWidget *()> &onComplete,
             const std::function<QWidget *()> &onError, const std::function<void()> &onInProgress);

// Installed by the UI kit at start-up; until then map gives nullptr for idle and in progress.
void setWorkingIndicatorFactory(std::function<QWidget *()> factory);

} // namespace palvik::AsyncStatusX
