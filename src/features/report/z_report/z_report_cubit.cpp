// The Z report's state holder.
#include "features/report/z_report/z_report_cubit.h"

#include "core/time_source.h"
#include "data/repository/reports_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

ZReportState ZReportState::copyWith(std::optional<Store> store, std::optional<std::optional<Till>> till,
                                    std::optional<DateTime> date,
                                    std::optional<AsyncState<Base64EncodedFile>> preview) const {
    ZReportState next = *this;
    if (store) next.selectedStore = std::move(store);
    if (till) next.selectedTill = std::move(*till);
    if (date) next.selectedDate = *date;
    if (preview) next.previewReportState = std::move(*preview);
    return next;
}

ZReportCubit::ZReportCubit(ReportsRepository &reportsRepository, QString tenantUid, QObject *parent)
    : Cubit<ZReportState>(ZReportState{std::nullopt, std::nullopt, TimeSource::current().now(), {}}, parent),
      reportsRepository_(reportsRepository), tenantUid_(std::move(tenantUid)) {}

void ZReportCubit::onStoreSelected(const Store &store) {
    emit(state().copyWith(store, std::optional<Till>()));
}

void ZReportCubit::onTillSelected(const Till &till) { emit(state().copyWith(std::nullopt, std::optional<Till>(till))); }

void ZReportCubit::onDateSelected(const DateTime &date) { emit(state().copyWith(std::nullopt, std::nullopt, date)); }

QCoro::Task<> ZReportCubit::onPreviewReport() {
    if (!state().canPreview()) co_return;
    QPointer self(this);
    const ZReportState asked = state();
    emit(asked.copyWith(std::nullopt, std::nullopt, std::nullopt, AsyncState<Base64EncodedFile>::inProgress()));
    AsyncState<Base64EncodedFile> outcome;
    try {
        // The call is made before it is awaited: its copied arguments stay out of the await.
        auto call = reportsRepository_.getZReport(asked.selectedDate, asked.selectedStore->storeUid, tenantUid_,
                                                  asked.selectedTill->tillUid);
        Base64EncodedFile file = co_await std::move(call);
        outcome = AsyncState<Base64EncodedFile>::complete(std::move(file));
    } catch (...) {
        outcome = AsyncState<Base64EncodedFile>::failed(exceptionMessage(std::current_exception()));
    }
    if (!self || isClosed()) co_return;
    emit(state().copyWith(std::nullopt, std::nullopt, std::nullopt, std::move(outcome)));
}

} // namespace palvik
