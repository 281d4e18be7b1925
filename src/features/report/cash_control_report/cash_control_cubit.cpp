// The cash control report's state holder.
#include "features/report/cash_control_report/cash_control_cubit.h"

#include "core/time_source.h"
#include "data/repository/reports_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

CashControlState CashControlState::copyWith(std::optional<Store> store, std::optional<DateTime> date,
                                            std::optional<AsyncState<Base64EncodedFile>> preview) const {
    CashControlState next = *this;
    if (store) next.selectedStore = std::move(store);
    if (date) next.selectedDate = *date;
    if (preview) next.previewReportState = std::move(*preview);
    return next;
}

CashControlCubit::CashControlCubit(ReportsRepository &reportsRepository, QString tenantUid, QObject *parent)
    : Cubit<CashControlState>(CashControlState{std::nullopt, TimeSource::current().now(), {}}, parent),
      reportsRepository_(reportsRepository), tenantUid_(std::move(tenantUid)) {}

void CashControlCubit::onStoreSelected(const Store &store) { emit(state().copyWith(store)); }

void CashControlCubit::onDateSelected(const DateTime &date) { emit(state().copyWith(std::nullopt, date)); }

QCoro::Task<> CashControlCubit::onPreviewReport() {
    if (!state().canPreview()) co_return;
    QPointer self(this);
    const CashControlState asked = state();
    emit(asked.copyWith(std::nullopt, std::nullopt, AsyncState<Base64EncodedFile>::inProgress()));
    AsyncState<Base64EncodedFile> outcome;
    try {
        auto call = reportsRepository_.getCashControlPerTillAndPaymentmethodAsFile(
            asked.selectedDate, asked.selectedStore->storeUid, tenantUid_);
        Base64EncodedFile file = co_await std::move(call);
        outcome = AsyncState<Base64EncodedFile>::complete(std::move(file));
    } catch (...) {
        outcome = AsyncState<Base64EncodedFile>::failed(exceptionMessage(std::current_exception()));
    }
    if (!self || isClosed()) co_return;
    emit(state().copyWith(std::nullopt, std::nullopt, std::move(outcome)));
}

} // namespace palvik
