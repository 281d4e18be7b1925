// The campaign dialog's header and facts row.
#include "pages/campaigns/campaign_open/campaign_dialog_header_widget.h"

#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_dialog_header_box.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_intrinsic_key_values_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"
#include "pages/campaigns/campaign_open/campaign_open_cubit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

QLabel *text(const QString &value, bool semiBold = false) {
    auto *label = new QLabel(value);
    label->setTextFormat(Qt::PlainText);
    if (semiBold) {
        QFont f = label->font();
        f.setWeight(QFont::DemiBold);
        label->setFont(f);
    }
    return label;
}

QString when(const DateTime &d) { return DateTimeX::toUserFacedTime(d.toLocal(), {.includeDate = true}); }

QWidget *keyValues(const QList<std::pair<QString, QString>> &rows) {
    GlobalIntrinsicKeyValuesArgs args;
    for (const auto &[key, value] : rows) args.values << std::pair<QWidget *, QWidget *>{text(key, true), text(value)};
    return new GlobalIntrinsicKeyValuesWidget(std::move(args));
}

} // namespace

QWidget *campaignStatusChip(CampaignStatusENUM status, bool dense) {
    const ColorTheme &theme = currentColorTheme();
    GlobalChipArgs chip;
    chip.backgroundColor = backgroundColor(status, theme);
    chip.foregroundColor = foregroundColor(status, theme);
    chip.child = GlobalChipWidget::textChild(label(status));
    chip.dense = dense;
    auto *widget = new GlobalChipWidget(std::move(chip));
    widget->setObjectName(QStringLiteral("campaignStatusChip"));
    widget->setProperty("chipText", label(status));
    return widget;
}

CampaignDialogHeaderWidget::CampaignDialogHeaderWidget(CampaignOpenCubit *cubit, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("campaignDialogHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 16, 0);
    row->setSpacing(6);
    row->addWidget(text(AppLocalizations::current().campaign()));
    name_ = text(QString(), true);
    name_->setObjectName(QStringLiteral("campaignHeaderName"));
    row->addWidget(name_);
    row->addSpacing(2);
    chipHost_ = new QHBoxLayout;
    chipHost_->setContentsMargins(0, 0, 0, 0);
    row->addLayout(chipHost_);
    row->addStretch(1);
    show(cubit->state());
    cubit->listen(this, [this](const CampaignOpenState &, const CampaignOpenState &s) { show(s); });
}

void CampaignDialogHeaderWidget::show(const CampaignOpenState &s) {
    if (!s.campaignData.data) return;
    const Campaign &c = *s.campaignData.data;
    name_->setText(c.name);
    if (chip_ && statusText_ == label(c.status)) return;
    if (chip_) chip_->deleteLater();
    statusText_ = label(c.status);
    chip_ = campaignStatusChip(c.status);
    chipHost_->addWidget(chip_);
}

CampaignInfoRowWidget::CampaignInfoRowWidget(CampaignOpenCubit *cubit, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("campaignInfoRow"));
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    rebuild(cubit->state());
    cubit->listen(this, [this](const CampaignOpenState &previous, const CampaignOpenState &s) {
        if (!(previous.campaignData == s.campaignData)) rebuild(s);
    });
}

void CampaignInfoRowWidget::rebuild(const CampaignOpenState &s) {
    if (!s.campaignData.data) return;
    if (box_) {
        box_->hide();
        box_->deleteLater();
    }
    const AppLocalizations &t = AppLocalizations::current();
    const Campaign &c = *s.campaignData.data;

    auto *validity = new QWidget;
    auto *dates = new QHBoxLayout(validity);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->setSpacing(12);
    const auto bound = [&](const QString &key, const DateTime &d) {
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(text(key, true));
        column->addWidget(text(when(d)));
        dates->addLayout(column);
    };
    bound(t.validFrom(), c.validFrom);
    dates->addWidget(plainLabel(iconText(Icons::arrowForward)));
    bound(t.validTo(), c.validTo);
    dates->addStretch(1);

    QString type = label(c.type);
    if (c.type == CampaignTypeENUM::pricelist) type += QStringLiteral(" (") + c.pricelist.name + QStringLiteral(")");
    QWidget *names = keyValues({{t.name(), c.name}, {t.displayName(), c.displayName}, {t.campaignType(), type}});
    QWidget *limits = keyValues({{t.priority(), QString::number(c.priority)},
                                 {t.campaignMaxUsageText(), QString::number(c.maxUsage)},
                                 {t.campaignCanBeCombinedWithOtherCampaignsText(), c.preventCombinations ? t.no() : t.yes()}});
    box_ = new GlobalDialogHeaderBox({{4, validity}, {3, names}, {2, limits}});
    layout_->addWidget(box_);
}

QStringList CampaignInfoRowWidget::texts() const {
    QStringList out;
    if (!box_) return out;
    for (const QLabel *l : box_->findChildren<QLabel *>())
        if (!l->text().isEmpty()) out << l->text();
    return out;
}

} // namespace palvik
