// RMAOrderChangeReasonDialog: picks an open RMA order's reason among the tenant's RMA reasons,
// with the reference that some reasons demand, and saves both.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/reasons/reason.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonPrimary;
class GlobalTextFieldWidget;
class RMAOrderOpenCubit;
struct RMAOrderOpenState;

class RMAOrderChangeReasonDialog final : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "RMAOrderChangeReasonDialog";
    // Completes when the dialog has closed.
    static QCoro::Task<> open(QWidget *from, RMAOrderOpenCubit *cubit);

    explicit RMAOrderChangeReasonDialog(RMAOrderOpenCubit *cubit, QWidget *parent = nullptr);
    ~RMAOrderChangeReasonDialog() override;

    const std::optional<Reason> &selectedReason() const { return selected_; }
    GlobalTextFieldWidget *referenceField() const { return referenceField_; }
    GlobalButtonPrimary *submitButton() const { return submit_; }
    void submit();

private:
    void onReasonChanged(const std::optional<Reason> &reason);
    void rebuildReference();
    void onState(const RMAOrderOpenState &previous, const RMAOrderOpenState &state);

    QPointer<RMAOrderOpenCubit> cubit_;
    std::optional<Reason> selected_;
    QString reference_;
    QWidget *form_ = nullptr;
    QWidget *referenceSlot_ = nullptr;
    GlobalTextFieldWidget *referenceField_ = nullptr;
    GlobalButtonPrimary *submit_ = nullptr;
    bool overlayShown_ = false;
};

} // namespace palvik
