// CashControlCubit: the choices of the cash control report dialog (store, day) and the report
// file the backend renders for them. CashControlState: those choices and the preview's status.
#pragma once

#include "core/async_data.h"
#include "core/base64_encoded_file.h"
#include "core/cubit.h"
#include "core/date_time.h"
#include "data/models/store/store.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class ReportsRepository;

struct CashControlState {
    std::optional<Store> selectedStore;
    DateTime selectedDate;
    AsyncState<Base64EncodedFile> previewReportState;

    // A field not given keeps its value.
    CashControlState copyWith(std::optional<Store> selectedStore = std::nullopt,
                              std::optional<DateTime> selectedDate = std::nullopt,
                              std::optional<AsyncState<Base64EncodedFile>> previewReportState = std::nullopt) const;
    bool canPreview() const { return selectedStore && !previewReportState.isInProgress(); }

    bool operator==(const CashControlState &) const = default;
};

class CashControlCubit : public Cubit<CashControlState> {
    Q_OBJECT
public:
    // tenantUid: the device's. The day starts as now.
    CashControlCubit(ReportsRepository &reportsRepository, QString tenantUid, QObject *parent = nullptr);

    void onStoreSelected(const Store &store);
    void onDateSelected(const DateTime &date);
    // Nothing without a store, or while a preview runs.
    QCoro::Task<> onPreviewReport();

private:
    ReportsRepository &reportsRepository_;
    QString tenantUid_;
};

} // namespace palvik
