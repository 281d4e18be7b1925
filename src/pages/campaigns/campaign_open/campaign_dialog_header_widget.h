// The top of the campaign dialog, following the campaign in its CampaignOpenCubit:
// CampaignDialogHeaderWidget ("Campaign <name>" and the status chip) and CampaignInfoRowWidget
// (validity, names and type, priority, usage and combinability), with campaignStatusChip, the
// chip of a status in its colours.
#pragma once

#include "data/models/enums/campaigns_enums.h"

#include <QWidget>

class QLabel;
class QHBoxLayout;

namespace palvik {

class CampaignOpenCubit;
struct CampaignOpenState;

QWidget *campaignStatusChip(CampaignStatusENUM status, bool dense = false);

class CampaignDialogHeaderWidget : public QWidget {
    Q_OBJECT
public:
    explicit CampaignDialogHeaderWidget(CampaignOpenCubit *cubit, QWidget *parent = nullptr);
    QLabel *nameLabel() const { return name_; }
    // The label of the status shown; empty before the campaign is read.
    QString statusText() const { return statusText_; }

private:
    void show(const CampaignOpenState &state);
    QLabel *name_ = nullptr;
    QHBoxLayout *chipHost_ = nullptr;
    QWidget *chip_ = nullptr;
    QString statusText_;
};

class CampaignInfoRowWidget : public QWidget {
    Q_OBJECT
public:
    explicit CampaignInfoRowWidget(CampaignOpenCubit *cubit, QWidget *parent = nullptr);
    // Every text shown, in reading order.
    QStringList texts() const;

private:
    void rebuild(const CampaignOpenState &state);
    QHBoxLayout *layout_ = nullptr;
    QWidget *box_ = nullptr;
};

} // namespace palvik
