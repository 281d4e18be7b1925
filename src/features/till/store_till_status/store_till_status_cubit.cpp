// The store till status state holder.
#include "features/till/store_till_status/store_till_status_cubit.h"

#include "app/device_manager.h"
#include "core/when_all.h"
#include "data/repository/till_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <algorithm>
#include <exception>

namespace palvik {

namespace {
struct ReportRead {
    std::optional<TillCashReport> report;
    std::exception_ptr failure;
};

// One till's report, its failure kept so that every read ends before the table is judged.
QCoro::Task<ReportRead> readReport(TillRepository &repository, QString storeUid, QString tenantUid, QString tillUid) {
    ReportRead read;
    try {
        read.report = co_await repository.getTillStatus(storeUid, tenantUid, tillUid);
    } catch (...) {
        read.failure = std::current_exception();
    }
    co_return read;
}
} // namespace

StoreTillStatusCubit::StoreTillStatusCubit(TillRepository &tillRepository, DeviceManager &device, QObject *parent)
    : Cubit<StoreTillStatusState>(StoreTillStatusState{}, parent), tillRepository_(tillRepository), device_(device) {
    loading_ = onInit();
}

QCoro::Task<> StoreTillStatusCubit::onInit() {
    if (state().items.isInProgress()) co_return;
    QPointer self(this);
    emit(StoreTillStatusState{AsyncData<QList<StoreTillStatusItem>>::inProgress()});
    const QString storeUid = device_.storeUid();
    const QString tenantUid = device_.tenantUid();
    std::exception_ptr failure;
    QList<StoreTillStatusItem> items;
    try {
        const TillListResponse tills = co_await tillRepository_.listTills(storeUid, tenantUid);
        if (!self || isClosed()) co_return;
        std::vector<QCoro::Task<ReportRead>> reads;
        for (const Till &till : tills.items) reads.push_back(readReport(tillRepository_, storeUid, tenantUid, till.tillUid));
        std::vector<ReportRead> reports = co_await whenAll(std::move(reads));
        if (!self || isClosed()) co_return;
        for (qsizetype i = 0; i < tills.items.size(); ++i) {
            if (reports[size_t(i)].failure) std::rethrow_exception(reports[size_t(i)].failure);
            items << StoreTillStatusItem{tills.items[i], *reports[size_t(i)].report};
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (failure) {
        emit(StoreTillStatusState{AsyncData<QList<StoreTillStatusItem>>::failed(exceptionMessage(failure))});
        co_return;
    }
    std::stable_sort(items.begin(), items.end(), [](const StoreTillStatusItem &a, const StoreTillStatusItem &b) {
        return a.till.tillNumber < b.till.tillNumber;
    });
    emit(StoreTillStatusState{AsyncData<QList<StoreTillStatusItem>>::complete(std::move(items))});
}

} // namespace palvik
