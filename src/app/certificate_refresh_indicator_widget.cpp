// The certificate refresh notice.
#include "app/certificate_refresh_indicator_widget.h"

#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/rich_text_builder.h"
#include "http/certificate_warm_up.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

CertificateRefreshIndicatorWidget::CertificateRefreshIndicatorWidget(QWidget *host)
    : QWidget(host), card_(new QWidget(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    card_->setObjectName(QStringLiteral("certificateRefreshCard"));
    card_->setAttribute(Qt::WA_StyledBackground);
    card_->setStyleSheet(QStringLiteral("#certificateRefreshCard { background: %1; border-radius: 6px; }")
                             .arg(currentColorTheme().surface.name()));
    auto *shadow = new QGraphicsDropShadowEffect(card_);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 60));
    card_->setGraphicsEffect(shadow);
    auto *layout = new QHBoxLayout(card_);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(12);
    layout->addWidget(new GlobalWorkingIndicatorWidget(20));
    layout->addWidget(plainLabel(AppLocalizations::current().certificateRefreshInProgress(),
                                 currentTextTheme().bodyMedium.withWeight(500)));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card_);
    host->installEventFilter(this);
    CertificateWarmUp &warmUp = CertificateWarmUp::instance();
    connect(&warmUp, &CertificateWarmUp::certificateRefreshesInProgressChanged, this,
            &CertificateRefreshIndicatorWidget::update);
    update(warmUp.certificateRefreshesInProgress());
}

bool CertificateRefreshIndicatorWidget::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        place();
    return QWidget::eventFilter(watched, event);
}

void CertificateRefreshIndicatorWidget::update(int inProgress) {
    setVisible(inProgress > 0);
    if (inProgress > 0) {
        place();
        raise();
    }
}

void CertificateRefreshIndicatorWidget::place() {
    if (!parentWidget()) return;
    const QSize size = sizeHint();
    setGeometry((parentWidget()->width() - size.width()) / 2, topMargin, size.width(), size.height());
}

} // namespace palvik
