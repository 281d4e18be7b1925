// The small dialogs the campaign dialog opens over itself, each on the campaign dialog's
// CampaignOpenCubit (found above the opener, neither made nor closed here) and reacting, after
// the campaign dialog, to the one action it starts: CampaignChangeNameDialog (name and display
// name), CampaignChangeValidDateRangeDialog (the validity period) and CampaignActivateDialog
// (activation, with the period when it was touched); with CampaignValidDateRangeWidget, the
// start and end as a date and a time of day each, merged in the local time zone.
#pragma once

#include "core/date_time.h"
#include "core/time_of_day.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_dialog.h"
#include "features/deliveries/dialog_overlay_hold.h"

#include <QPointer>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CampaignOpenCubit;
class GlobalButtonBody;
class GlobalDateFieldWidget;
class GlobalTextFieldWidget;
class GlobalTimeFormFieldWidget;

// The local date-time of date's calendar day at the time of day, seconds and below zero.
DateTime mergeCampaignDateAndTimeOfDay(const DateTime &date, const TimeOfDay &time);

class CampaignValidDateRangeWidget : public QWidget {
    Q_OBJECT
public:
    CampaignValidDateRangeWidget(DateTime validFrom, DateTime validTo, std::function<void(DateTime)> onValidFromChanged,
                                 std::function<void(DateTime)> onValidToChanged, QWidget *parent = nullptr);

    GlobalDateFieldWidget *fromDate() const { return fromDate_; }
    GlobalTimeFormFieldWidget *fromTime() const { return fromTime_; }
    GlobalDateFieldWidget *toDate() const { return toDate_; }
    GlobalTimeFormFieldWidget *toTime() const { return toTime_; }
    // Every field shows its message; true when all four hold a value.
    bool validate();

private:
    void report();

    DateTime fromDay_, toDay_;
    TimeOfDay fromAt_, toAt_;
    std::function<void(DateTime)> onFrom_, onTo_;
    GlobalDateFieldWidget *fromDate_ = nullptr;
    GlobalTimeFormFieldWidget *fromTime_ = nullptr;
    GlobalDateFieldWidget *toDate_ = nullptr;
    GlobalTimeFormFieldWidget *toTime_ = nullptr;
};

class CampaignChangeNameDialog : public GlobalDialog {
    Q_OBJECT
public:
    explicit CampaignChangeNameDialog(CampaignOpenCubit *cubit, QWidget *parent = nullptr);
    // Nothing opens without a CampaignOpenCubit above from.
    static QCoro::Task<> open(QWidget *from);

    GlobalTextFieldWidget *nameField() const { return name_; }
    GlobalTextFieldWidget *displayNameField() const { return displayName_; }
    GlobalButtonBody *saveButton() const { return save_; }
    void submit();

private:
    QPointer<CampaignOpenCubit> cubit_;
    GlobalTextFieldWidget *name_ = nullptr;
    GlobalTextFieldWidget *displayName_ = nullptr;
    GlobalButtonBody *save_ = nullptr;
    DialogOverlayHold overlay_;
};

// The frame of the period and activation dialogs: a confirmation over the range element.
class CampaignDateRangeConfirmDialog : public GlobalConfirmDialog {
    Q_OBJECT
public:
    CampaignValidDateRangeWidget *range() const { return range_; }

    // No write runs and every field is valid (each shows its message).
    bool readyToSend() const;

    QPointer<CampaignOpenCubit> cubit_;
    // The period as the range element last reported it; none while untouched.
    std::optional<DateTime> validFrom_, validTo_;

protected:
    CampaignDateRangeConfirmDialog(CampaignOpenCubit *cubit, std::optional<QString> bodyText,
                                   std::function<void(CampaignDateRangeConfirmDialog *)> onConfirm);
    CampaignValidDateRangeWidget *range_ = nullptr;
    DialogOverlayHold overlay_;

private:
    GlobalConfirmDialogArgs frame(CampaignOpenCubit *cubit, std::optional<QString> bodyText,
                                  std::function<void(CampaignDateRangeConfirmDialog *)> onConfirm);
};

class CampaignChangeValidDateRangeDialog : public CampaignDateRangeConfirmDialog {
    Q_OBJECT
public:
    explicit CampaignChangeValidDateRangeDialog(CampaignOpenCubit *cubit);
    static QCoro::Task<> open(QWidget *from);
};

class CampaignActivateDialog : public CampaignDateRangeConfirmDialog {
    Q_OBJECT
public:
    explicit CampaignActivateDialog(CampaignOpenCubit *cubit);
    static QCoro::Task<> open(QWidget *from);
};

} // namespace palvik
