// The non-template part of the state holders.
#include "core/cubit.h"

namespace palvik {

CubitBase::CubitBase(QObject *parent) : QObject(parent) {}

CubitBase::~CubitBase() = default;

void CubitBase::close() {
    if (closed_) return;
    closed_ = true;
    Q_EMIT closed();
}

} // namespace palvik
