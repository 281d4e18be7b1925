// The serial number input handler's state holder.
#include "features/serialnumber/serialnumber_input_cubit.h"

#include "features/serialnumber/serialnumber_input_service.h"

namespace palvik::serialnumber_handler {

SerialnumberInputCubit::SerialnumberInputCubit(QObject *parent) : Cubit(SerialnumberInputState{}, parent) {
    SerialnumberInputServiceImpl &service = SerialnumberInputServiceImpl::instance();
    service.registerHandler(this);
    connect(&service, &SerialnumberInputServiceImpl::inputRequested, this, [this](const SerialnumberItem &item) {
        if (SerialnumberInputServiceImpl::instance().isActiveHandler(this)) emit(SerialnumberInputState{item});
    });
}

SerialnumberInputCubit::~SerialnumberInputCubit() { closeHandler(); }

void SerialnumberInputCubit::provideSerialnumber(const SerialnumberInputResult &result) {
    SerialnumberInputServiceImpl::instance().provideResult(result);
    emit(SerialnumberInputState{});
}

void SerialnumberInputCubit::closeHandler() {
    SerialnumberInputServiceImpl &service = SerialnumberInputServiceImpl::instance();
    disconnect(&service, nullptr, this, nullptr);
    service.unregisterHandler(this);
    close();
}

} // namespace palvik::serialnumber_handler
