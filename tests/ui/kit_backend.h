// KitBackend: a stand-in backend with the device and network seams, for kit controls that
// read from repositories. Install in SetUp after the panel, uninstall in TearDown.
#pragma once

#include "support/backend_fakes.h"

#include <memory>

namespace palvik::test {

struct KitBackend {
    StandInServer server;
    FakeDeviceContext device;
    FakeNetworkStatus network;
    std::unique_ptr<ApiClients> clients;

    void install() {
        device.url = server.baseUrl();
        DeviceContext::install(&device);
        NetworkStatus::install(&network);
        TokenRefreshNotifier::instance().resetForTesting();
        TokenRefreshNotifier::instance().init();
        CertificateWarmUp::instance().resetForTesting();
        clients = ApiClients::create();
    }
    void uninstall() {
        clients.reset();
        DeviceContext::install(nullptr);
        NetworkStatus::install(nullptr);
        TokenRefreshNotifier::instance().resetForTesting();
    }
    CoreApi &api() { return *clients->coreApi; }
};

} // namespace palvik::test
