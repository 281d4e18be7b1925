// The service inbox count.
#include "features/service/service_inbox_count_cubit.h"

namespace palvik {

ServiceInboxCountCubit::ServiceInboxCountCubit(AppCubit &appCubit, ServiceRepository &serviceRepository,
                                               QObject *parent)
    : Cubit(ServiceInboxCountState{}, parent), appCubit_(appCubit), serviceRepository_(serviceRepository) {}

void ServiceInboxCountCubit::onSignedIn(const TeskalUser &) {
    // Nothing is counted yet: the inbox's reads come with the service inbox itself.
}

void ServiceInboxCountCubit::onSignedOut() { emit(ServiceInboxCountState{}); }

} // namespace palvik
