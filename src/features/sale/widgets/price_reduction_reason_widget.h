// PriceReductionReasonWidget: the reason of a price reduction, from the device's discount
// reasons, and the reference that a reason may require; choosing hands the focus on to the
// reference, or to the given next control.
#pragma once

#include "data/models/device/device_info.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class DeviceReasonDropdownWidget;
class GlobalTextFieldWidget;

class PriceReductionReasonWidget : public QWidget {
    Q_OBJECT
public:
    // required: the reason must be chosen before the form validates.
    PriceReductionReasonWidget(QList<DeviceReason> reasons, bool required, bool autofocus,
                               QWidget *parent = nullptr);

    // Called after the reason or its reference changed.
    void setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }
    // Where the focus goes after the reason (or its reference).
    void setNext(QWidget *next) { next_ = next; }

    DeviceReasonDropdownWidget *dropdown() const { return dropdown_; }
    // Only while the chosen reason requires a reference.
    GlobalTextFieldWidget *referenceField() const { return reference_; }
    std::optional<QString> reasonCode() const { return reasonCode_; }
    std::optional<QString> reference() const { return referenceText_; }

private:
    void onReasonChosen(const std::optional<DeviceReason> &reason);
    void syncReferenceField(bool wanted);

    DeviceReasonDropdownWidget *dropdown_ = nullptr;
    QWidget *referenceHost_ = nullptr;
    GlobalTextFieldWidget *reference_ = nullptr;
    QPointer<QWidget> next_;
    std::optional<QString> reasonCode_;
    std::optional<QString> referenceText_;
    std::function<void()> onChanged_;
};

} // namespace palvik
