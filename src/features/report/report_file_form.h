// ReportFileForm: the form of the till-day report dialogs: the store (the device's until
// another is chosen), the till of that store when the report wants one, the day and Confirm.
// It follows its dialog's state holder: the overlay while the file is fetched, the error
// banner, and the PDF viewer once the file is there.
#pragma once

#include "core/async_data.h"
#include "core/base64_encoded_file.h"
#include "core/date_time.h"
#include "core/ui/dropdowns/future_till_dropdown_widget.h"
#include "data/models/store/store.h"
#include "data/models/till/till.h"
#include "features/sale/start_unawaited.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class AppScope;
class CubitBase;
class GlobalDialog;
struct GlobalDialogArgs;
class FutureStoreDropdownWidget;
class GlobalButtonPrimary;
class GlobalDateFieldWidget;
class StoreRepository;
class TillRepository;

struct ReportFileFormArgs {
    StoreRepository *stores = nullptr;
    // With a till repository the form has the till drop-down.
    TillRepository *tills = nullptr;
    QString deviceStoreUid;
    DateTime initialDate;
    std::function<std::optional<QString>()> selectedStoreUid;
    std::function<bool()> canPreview;
    std::function<AsyncState<Base64EncodedFile>()> previewState;
    std::function<void(const Store &)> onStoreSelected;
    std::function<void(const Till &)> onTillSelected;
    std::function<void(const DateTime &)> onDateSelected;
    std::function<void()> onPreviewReport;
};

class ReportFileForm : public QWidget {
    Q_OBJECT
public:
    // cubit: the dialog's state holder, whose changes the form follows.
    ReportFileForm(CubitBase &cubit, ReportFileFormArgs args, QWidget *parent = nullptr);

    FutureStoreDropdownWidget *storeField() const { return store_; }
    FutureTillDropdownWidget *tillField() const { return till_; }
    GlobalDateFieldWidget *dateField() const { return date_; }
    GlobalButtonPrimary *confirmButton() const { return confirm_; }

    // The button or Ctrl+Enter: the form checked, then the preview.
    void submit();

private:
    void onStateChanged();
    void buildTillField(const QString &storeUid);
    void focusAbove();
    void focusBelow();

    ReportFileFormArgs args_;
    QVBoxLayout *column_ = nullptr;
    FutureStoreDropdownWidget *store_ = nullptr;
    QPointer<FutureTillDropdownWidget> till_;
    GlobalDateFieldWidget *date_ = nullptr;
    GlobalButtonPrimary *confirm_ = nullptr;
    std::optional<QString> tillStoreUid_;
    AsyncState<Base64EncodedFile> shownPreview_;
};

// The frame of a report dialog: its title over a body the form goes into.
GlobalDialogArgs reportFileDialogFrame(const QString &title);
// The form over cubit in the dialog's body, with the scope's stores (and tills) and the device's
// store.
ReportFileForm *placeReportFileForm(GlobalDialog *dialog, CubitBase &cubit, ReportFileFormArgs args, AppScope &scope,
                                    bool withTill);
// Shows the dialog make gives under name; completes when it has closed.
QCoro::Task<> openReportFileDialog(QWidget *from, QString name, std::function<GlobalDialog *(AppScope &)> make);
void registerReportFileDialog(const QString &name, QCoro::Task<> (*open)(QWidget *from));

// The form's hooks over a report state holder (one with selectedTill gets the till's too); from:
// where a failure of the preview would show.
template <typename ReportCubit> void connectReportFileForm(ReportFileFormArgs &args, ReportCubit *holder, QWidget *from) {
    QPointer<ReportCubit> cubit(holder);
    QPointer<QWidget> context(from);
    args.initialDate = holder->state().selectedDate;
    args.selectedStoreUid = [cubit]() -> std::optional<QString> {
        if (!cubit || !cubit->state().selectedStore) return std::nullopt;
        return cubit->state().selectedStore->storeUid;
    };
    args.canPreview = [cubit] { return cubit && cubit->state().canPreview(); };
    args.previewState = [cubit] { return cubit ? cubit->state().previewReportState : AsyncState<Base64EncodedFile>(); };
    args.onStoreSelected = [cubit](const Store &store) {
        if (cubit) cubit->onStoreSelected(store);
    };
    if constexpr (requires { holder->state().selectedTill; })
        args.onTillSelected = [cubit](const Till &till) {
            if (cubit) cubit->onTillSelected(till);
        };
    args.onDateSelected = [cubit](const DateTime &date) {
        if (cubit) cubit->onDateSelected(date);
    };
    args.onPreviewReport = [cubit, context] {
        if (cubit) startUnawaited(cubit->onPreviewReport(), context);
    };
}

} // namespace palvik
