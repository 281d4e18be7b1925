// ReasonDropdownWidget, DeviceReasonDropdownWidget and FutureReasonDropdownWidget: the reason
// choice of the discount, return and RMA forms, over a given list of the tenant's or the device's
// reasons (sorted by code as text) or read once from the backend.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/enums/tenant_enums.h"
#include "data/models/device/device_info.h"
#include "data/models/reasons/reason.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class ReasonsRepository;

// The label of a reason type's choice; empty for any other type.
QString reasonTypeLabel(ReasonTypeENUM type);

struct ReasonDropdownArgs {
    QList<Reason> items;
    ReasonTypeENUM reasonType = ReasonTypeENUM::unknown;
    std::optional<QString> selectedReasonCode;
    // The return reason of a credit is optional; the RMA reasons are not.
    bool isRequired = true;
    bool autofocus = false;
    std::optional<int> width;
    std::optional<int> menuMaxHeight;
    std::function<void(const std::optional<Reason> &)> onChanged;
};

class ReasonDropdownWidget : public GlobalDropDownButtonWidget<Reason> {
public:
    explicit ReasonDropdownWidget(ReasonDropdownArgs args, QWidget *parent = nullptr);

private:
    static GlobalDropDownArgs<Reason> dropDownArgs(ReasonDropdownArgs args);
};

struct DeviceReasonDropdownArgs {
    QList<DeviceReason> items;
    ReasonTypeENUM reasonType = ReasonTypeENUM::unknown;
    std::optional<QString> selectedReasonCode;
    bool isRequired = false;
    bool autofocus = false;
    std::optional<int> menuMaxHeight;
    std::function<void(const std::optional<DeviceReason> &)> onChanged;
};

class DeviceReasonDropdownWidget : public GlobalDropDownButtonWidget<DeviceReason> {
public:
    explicit DeviceReasonDropdownWidget(DeviceReasonDropdownArgs args, QWidget *parent = nullptr);

private:
    static GlobalDropDownArgs<DeviceReason> dropDownArgs(DeviceReasonDropdownArgs args);
};

struct FutureReasonDropdownArgs {
    ReasonTypeENUM reasonType = ReasonTypeENUM::unknown;
    std::optional<QString> selectedReasonCode;
    std::function<void(const std::optional<Reason> &)> onChanged;
};

class FutureReasonDropdownWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int minMenuWidth = 300;

    // tenantUid: the logged-in user's tenant.
    FutureReasonDropdownWidget(ReasonsRepository &reasons, QString tenantUid, FutureReasonDropdownArgs args,
                               QWidget *parent = nullptr);
    GlobalDropDownButtonWidget<Reason> *dropDown() const;

private:
    GlobalFutureDropDownButtonWidget<Reason, ReasonListResponse> *future_ = nullptr;
};

} // namespace palvik
