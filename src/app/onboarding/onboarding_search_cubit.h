// OnboardingSearchCubit: the device-link chooser's list: the stored links, searched and with
// the current link first, read from the device manager each time. OnboardingSearchState: its
// state. sortByCurrentOnboarding: the current link first, the others in storage order.
#pragma once

#include "app/device_data.h"
#include "core/cubit.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class DeviceManager;

struct OnboardingSearchState {
    QString searchQuery;
    QList<DeviceOnboardingData> list;
    bool operator==(const OnboardingSearchState &) const = default;
};

QList<DeviceOnboardingData> sortByCurrentOnboarding(QList<DeviceOnboardingData> list, const QString &currentUid);

class OnboardingSearchCubit : public Cubit<OnboardingSearchState> {
    Q_OBJECT
public:
    explicit OnboardingSearchCubit(DeviceManager &device, QObject *parent = nullptr);

    // Nothing when both the previous and the new query are empty.
    void onSearchQueryChanged(const QString &query);
    // Tenant, till and store names contain the query in any letter case, or the till number
    // contains it as typed; every link for an empty query. Current link first.
    QList<DeviceOnboardingData> getSearchResults(const QString &query) const;
    // All links again; the query stays.
    void onRefresh();
    QCoro::Task<> onOnboardingRemoved(QString uid);

private:
    QList<DeviceOnboardingData> allLinks() const;

    DeviceManager &device_;
};

} // namespace palvik
