// RMAOrderProgressStepperWidget: where an RMA order stands: new, waiting for approval, sent to
// supplier, complete; a declined or unset order marks no step.
#pragma once

#include "core/ui/global_stepper_widget.h"
#include "data/models/enums/products_enums.h"

namespace palvik {

class RMAOrderProgressStepperWidget final : public GlobalStepperWidget {
    Q_OBJECT
public:
    explicit RMAOrderProgressStepperWidget(RMAOrderStatusResponseENUM status, QWidget *parent = nullptr);
    // The position of status among the steps, -1 for none.
    static int currentStep(RMAOrderStatusResponseENUM status);
    int activeStep() const { return active_; }

private:
    int active_;
};

} // namespace palvik
