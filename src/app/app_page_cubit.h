// AppPageCubit: which page the signed-in shell shows, and the loading of the main menu that
// comes first. AppPageState: its state.
#pragma once

#include "app/app_page.h"
#include "core/async_data.h"
#include "core/cubit.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

namespace palvik {

class DeviceManager;
class HandlingRepository;

struct AppPageState {
    AsyncState<> initState;
    // None shows the main menu as the page. Pages compare by identity.
    std::shared_ptr<const AppPage> activePage;
    bool isTouchModeEnabled = false;
    bool operator==(const AppPageState &) const = default;
};

class AppPageCubit : public Cubit<AppPageState> {
    Q_OBJECT
public:
    AppPageCubit(HandlingRepository &handlings, DeviceManager &device, QObject *parent = nullptr);

    // Reads the tenant's handlings, builds the menu, then opens the sale on a till or in touch
    // mode. A failure leaves initState in error with the text; the menu keeps what it had.
    QCoro::Task<> onInit();
    // The page must be in the current menu.
    void onSetActivePage(AppPageENUM page);
    // None keeps the active page and takes the touch mode read now.
    void onActivePageChanged(std::optional<AppPage> page);
    void onReset();

private:
    AppPageState initialState() const;

    HandlingRepository &handlings_;
    DeviceManager &device_;
};

} // namespace palvik
