// ServiceInboxCountCubit: the polled count of the service inbox for the signed-in user, shown on
// the service folder's bell. The polling itself comes with the service inbox.
#pragma once

#include "core/cubit.h"

namespace palvik {

class AppCubit;
class ServiceRepository;
struct TeskalUser;

struct ServiceInboxCountState {
    int count = 0;

    bool operator==(const ServiceInboxCountState &) const = default;
};

class ServiceInboxCountCubit : public Cubit<ServiceInboxCountState> {
    Q_OBJECT
public:
    ServiceInboxCountCubit(AppCubit &appCubit, ServiceRepository &serviceRepository, QObject *parent = nullptr);

    // Starts counting for the user when the tenant and the user allow it.
    void onSignedIn(const TeskalUser &user);
    // Stops counting and clears the count.
    void onSignedOut();

private:
    AppCubit &appCubit_;
    ServiceRepository &serviceRepository_;
};

} // namespace palvik
