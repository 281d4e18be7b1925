// The SMS counter line.
#include "features/notifications/create_sms/sms_counter_widget.h"

#include "core/sms_utils.h"
#include "core/text_theme.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

SmsCounterWidget::SmsCounterWidget(const QString &message, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("smsCounter"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch(1);
    const TextStyle style = currentTextTheme().bodySmall;
    counter_ = plainLabel(QString(), style);
    counter_->setObjectName(QStringLiteral("smsCounterCharacters"));
    segments_ = plainLabel(QString(), style);
    segments_->setObjectName(QStringLiteral("smsCounterSegments"));
    row->addWidget(counter_);
    row->addWidget(segments_);
    setMessage(message);
}

void SmsCounterWidget::setMessage(const QString &message) {
    const SmsMetrics metrics = SmsUtils::calculateSmsMetrics(message);
    counter_->setText(metrics.counterText());
    segments_->setText(QLatin1Char(' ') + AppLocalizations::current().smsCount() + QStringLiteral(": ") +
                       QString::number(metrics.segments));
}

} // namespace palvik
