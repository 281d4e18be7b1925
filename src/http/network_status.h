// NetworkStatus: what the HTTP pipeline needs of the network monitor of start-up, installed by
// it. Without one installed the device counts as online.
#pragma once

namespace palvik {

class NetworkStatus {
public:
    virtual ~NetworkStatus() = default;
    virtual bool hasInternetConnection() const = 0;
    // One event on the monitor's stream of failed requests.
    virtual void notifyFailedHttpRequest() = 0;

    // The installed status, or nullptr. The caller keeps ownership.
    static NetworkStatus *current();
    static void install(NetworkStatus *status);
};

} // namespace palvik
