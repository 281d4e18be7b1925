// ZReportCubit: the choices of the Z report dialog (store, till, day) and the report file the
// backend renders for them. ZReportState: those choices and the preview's status.
#pragma once

#include "core/async_data.h"
#include "core/base64_encoded_file.h"
#include "core/cubit.h"
#include "core/date_time.h"
#include "data/models/store/store.h"
#include "data/models/till/till.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class ReportsRepository;

struct ZReportState {
    std::optional<Store> selectedStore;
    std::optional<Till> selectedTill;
    DateTime selectedDate;
    AsyncState<Base64EncodedFile> previewReportState;

    // A field not given keeps its value; selectedTill given as none clears the till.
    ZReportState copyWith(std::optional<Store> selectedStore = std::nullopt,
                          std::optional<std::optional<Till>> selectedTill = std::nullopt,
                          std::optional<DateTime> selectedDate = std::nullopt,
                          std::optional<AsyncState<Base64EncodedFile>> previewReportState = std::nullopt) const;
    bool canPreview() const { return selectedStore && selectedTill && !previewReportState.isInProgress(); }

    bool operator==(const ZReportState &) const = default;
};

class ZReportCubit : public Cubit<ZReportState> {
    Q_OBJECT
public:
    // tenantUid: the device's. The day starts as now.
    ZReportCubit(ReportsRepository &reportsRepository, QString tenantUid, QObject *parent = nullptr);

    // A new store clears the till: the till list is read again for it.
    void onStoreSelected(const Store &store);
    void onTillSelected(const Till &till);
    void onDateSelected(const DateTime &date);
    // Nothing without a store and a till, or while a preview runs.
    QCoro::Task<> onPreviewReport();

private:
    ReportsRepository &reportsRepository_;
    QString tenantUid_;
};

} // namespace palvik
