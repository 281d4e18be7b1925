// The progress stepper of an RMA order.
#include "features/rma_orders/rma_order_open/info_row/rma_order_progress_stepper_widget.h"

#include "data/models/enums/products_enum_operations.h"
#include "l10n/app_localizations.h"

namespace palvik {

namespace {

using RmaStepStatus = RMAOrderStatusResponseENUM;

constexpr char32_t rmaStepAddToList = 0xE03B;
constexpr char32_t rmaStepPrepare = 63562;
constexpr char32_t rmaStepTruck = 0xE558;
constexpr char32_t rmaStepCheck = 0xE5CA;

QList<GlobalStepperStepItem> rmaSteps() {
    const AppLocalizations &t = AppLocalizations::current();
    return {{rmaStepAddToList, label(RmaStepStatus::new_), t.addProducts()},
            {rmaStepPrepare, label(RmaStepStatus::waitingForApproval), t.rmaOrderWaitingForApprovalAdditionalText()},
            {rmaStepTruck, label(RmaStepStatus::sentToSupplier), QString()},
            {rmaStepCheck, label(RmaStepStatus::complete), QString()}};
}

} // namespace

int RMAOrderProgressStepperWidget::currentStep(RmaStepStatus status) {
    switch (status) {
    case RmaStepStatus::new_: return 0;
    case RmaStepStatus::waitingForApproval: return 1;
    case RmaStepStatus::sentToSupplier: return 2;
    case RmaStepStatus::complete: return 3;
    default: return -1;
    }
}

RMAOrderProgressStepperWidget::RMAOrderProgressStepperWidget(RmaStepStatus status, QWidget *parent)
    : GlobalStepperWidget(currentStep(status), rmaSteps(), parent), active_(currentStep(status)) {
    setObjectName(QStringLiteral("rmaOrderProgressStepper"));
}

} // namespace palvik
