// The EHF invoice status views.
#include "features/orders/widgets/ehf_invoice_section.h"

#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/ui/global_button_icon.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/kit_animations.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

namespace {

constexpr char32_t refreshIcon = 0xE5D5;
constexpr QRgb okText = 0xFF089F3F;
constexpr QRgb okFill = 0xFFDAF1E2;
constexpr QRgb failedText = 0xFFD5110F;
constexpr QRgb failedFill = 0xFFF8DDD7;

QString timeOf(const DateTime &at) { return formatDateTime(at).section(QStringLiteral(", "), 1); }

} // namespace

EhfStatusWidget::EhfStatusWidget(const EhfInvoiceResponse &status, std::function<void()> onRefresh, bool sending,
                                 QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ehfStatus"));
    const AppLocalizations &t = AppLocalizations::current();
    const TextStyle body = currentTextTheme().bodyMedium;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    chip_ = plainLabel(status.statusOk ? t.sent() : t.ehfInvoiceStatusNotSent());
    row->addWidget(new GlobalChipWidget({.backgroundColor = QColor(status.statusOk ? okFill : failedFill),
                                         .foregroundColor = QColor(status.statusOk ? okText : failedText),
                                         .child = chip_,
                                         .dense = true}),
                   0, Qt::AlignVCenter);
    auto *date = plainLabel(formatDate(status.statusAt), body.withWeight(600));
    date->setObjectName(QStringLiteral("ehfStatusDate"));
    row->addWidget(date, 0, Qt::AlignVCenter);
    auto *time = plainLabel(timeOf(status.statusAt), body);
    time->setObjectName(QStringLiteral("ehfStatusTime"));
    row->addWidget(time, 0, Qt::AlignVCenter);
    if (!status.statusOk) {
        message_ = plainLabel(status.statusMessage, body.withColor(QColor(failedText)));
        message_->setObjectName(QStringLiteral("ehfStatusMessage"));
        message_->setWordWrap(true);
        message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // At most three lines.
        message_->setMaximumHeight(message_->fontMetrics().lineSpacing() * 3);
        row->addWidget(message_, 1, Qt::AlignVCenter);
    } else {
        row->addStretch(1);
    }
    refresh_ = new GlobalButtonIcon({.icon = refreshIcon, .onPressed = std::move(onRefresh)});
    refresh_->setObjectName(QStringLiteral("ehfStatusRefresh"));
    // Placed before it is shown: shown without a parent it would open as a window of its own.
    row->addWidget(refresh_, 0, Qt::AlignVCenter);
    refresh_->setVisible(!sending);
}

QString EhfStatusWidget::chipText() const { return chip_->text(); }

EhfInvoiceSection::EhfInvoiceSection(EhfInvoiceSectionArgs args, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ehfInvoiceSection"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *title = plainLabel(AppLocalizations::current().ehfInvoice(), currentTextTheme().bodyMedium.withWeight(700));
    row->addWidget(title, 0, Qt::AlignVCenter);
    content_ = new QWidget;
    auto *holder = new QHBoxLayout(content_);
    holder->setContentsMargins(0, 0, 0, 0);
    row->addWidget(content_, 1);
    auto *effect = new QGraphicsOpacityEffect(content_);
    effect->setOpacity(1);
    content_->setGraphicsEffect(effect);
    fade_ = new KitAnimation(
        fadeMs, [effect](double t) { effect->setOpacity(t); }, this);
    args_ = std::move(args);
    current_ = build();
    holder->addWidget(current_);
}

void EhfInvoiceSection::setArgs(EhfInvoiceSectionArgs args) {
    const bool otherKind = args.status.status != args_.status.status;
    args_ = std::move(args);
    if (current_) {
        current_->hide();
        current_->deleteLater();
    }
    resend_ = nullptr;
    error_ = nullptr;
    current_ = build();
    content_->layout()->addWidget(current_);
    current_->show();
    if (otherKind) fade_->start();
}

bool EhfInvoiceSection::isFading() const { return fade_->isRunning(); }

EhfStatusWidget *EhfInvoiceSection::statusView() const {
    return current_ ? current_->findChild<EhfStatusWidget *>() : nullptr;
}

QWidget *EhfInvoiceSection::build() {
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    switch (args_.status.status) {
    case AsyncStatus::idle:
    case AsyncStatus::inProgress:
        row->addWidget(new GlobalWorkingIndicatorWidget(50, Qt::AlignLeft | Qt::AlignVCenter));
        row->addStretch(1);
        break;
    case AsyncStatus::error:
        error_ = plainLabel(args_.status.error.value_or(QString()), currentTextTheme().bodyMedium);
        error_->setObjectName(QStringLiteral("ehfInvoiceError"));
        error_->setWordWrap(true);
        row->addWidget(error_, 1);
        break;
    case AsyncStatus::complete: {
        row->addWidget(new EhfStatusWidget(args_.status.value(), args_.onRefresh, args_.sending), 1);
        if (args_.onResend) {
            GlobalButtonArgs resend;
            resend.label = AppLocalizations::current().ehfInvoiceResendButtonLabel();
            resend.working = args_.sending;
            resend.onPressed = args_.onResend;
            resend_ = new GlobalButtonSecondary(std::move(resend));
            resend_->setObjectName(QStringLiteral("ehfInvoiceResend"));
            row->addWidget(resend_, 0, Qt::AlignVCenter);
        }
        break;
    }
    }
    return box;
}

} // namespace palvik
