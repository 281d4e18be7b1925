// The device-link chooser's list.
#include "app/onboarding/onboarding_search_cubit.h"

#include "app/device_manager.h"

#include <QPointer>
#include <algorithm>

namespace palvik {

QList<DeviceOnboardingData> sortByCurrentOnboarding(QList<DeviceOnboardingData> list, const QString &currentUid) {
    std::stable_sort(list.begin(), list.end(), [&currentUid](const DeviceOnboardingData &a, const DeviceOnboardingData &b) {
        return a.onboardingUid == currentUid && b.onboardingUid != currentUid;
    });
    return list;
}

OnboardingSearchCubit::OnboardingSearchCubit(DeviceManager &device, QObject *parent)
    : Cubit(OnboardingSearchState{}, parent), device_(device) {
    emit(OnboardingSearchState{QString(), allLinks()});
}

QList<DeviceOnboardingData> OnboardingSearchCubit::allLinks() const {
    return sortByCurrentOnboarding(device_.onboardingDataList(), device_.currentOnboardingUid());
}

void OnboardingSearchCubit::onSearchQueryChanged(const QString &query) {
    if (state().searchQuery.isEmpty() && query.isEmpty()) return;
    emit(OnboardingSearchState{query, getSearchResults(query)});
}

QList<DeviceOnboardingData> OnboardingSearchCubit::getSearchResults(const QString &query) const {
    if (query.isEmpty()) return allLinks();
    const QString lower = query.toLower();
    QList<DeviceOnboardingData> found;
    for (const DeviceOnboardingData &link : device_.onboardingDataList()) {
        if (link.tenantName.toLower().contains(lower) || link.tillName.toLower().contains(lower) ||
            link.storeName.toLower().contains(lower) || link.tillNumber.contains(query))
            found << link;
    }
    return sortByCurrentOnboarding(std::move(found), device_.currentOnboardingUid());
}

void OnboardingSearchCubit::onRefresh() { emit(OnboardingSearchState{state().searchQuery, allLinks()}); }

QCoro::Task<> OnboardingSearchCubit::onOnboardingRemoved(QString uid) {
    QPointer self(this);
    co_await device_.removeOnboardingData(std::move(uid));
    if (self) onRefresh();
}

} // namespace palvik
