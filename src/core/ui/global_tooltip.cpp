// The tooltip's wait, its plain-text tip window and its named forms.
#include "core/ui/global_tooltip.h"

#include "core/color_theme.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

GlobalTooltip::GlobalTooltip(QWidget *child, QString message, QWidget *parent)
    : QWidget(parent), child_(child), message_(std::move(message)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child_);
    child_->setAttribute(Qt::WA_Hover);
    child_->installEventFilter(this);
}

GlobalTooltip::~GlobalTooltip() { hideTip(); }

GlobalTooltip *GlobalTooltip::custom(QWidget *child, const QString &message) {
    return new GlobalTooltip(child, message);
}

GlobalTooltip *GlobalTooltip::pressToCopy(QWidget *child) {
    return new GlobalTooltip(child, AppLocalizations::current().clickToCopyTooltipMessage());
}

GlobalTooltip *GlobalTooltip::longPressToCopy(QWidget *child, const std::optional<QString> &value) {
    const AppLocalizations &t = AppLocalizations::current();
    return new GlobalTooltip(child, value ? t.longPressToCopyValueTooltipMessage(*value)
                                          : t.longPressToCopyTooltipMessage());
}

QLabel *GlobalTooltip::shownTip() const { return tip_ && tip_->isVisible() ? tip_.data() : nullptr; }

bool GlobalTooltip::eventFilter(QObject *watched, QEvent *event) {
    if (watched == child_) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::HoverEnter:
            if (!wait_.isActive() && !shownTip()) wait_.start(waitMs, [this] { showTip(); });
            break;
        case QEvent::Leave:
        case QEvent::HoverLeave:
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
            hideTip();
            break;
        case QEvent::ToolTip:
            return true; // never Qt's own tip with its own delay
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GlobalTooltip::showTip() {
    if (!child_->isVisible() || message_.isEmpty()) return;
    if (!tip_) {
        tip_ = plainLabel(message_, currentTextTheme().bodySmall.withColor(Qt::white));
        tip_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        tip_->setAttribute(Qt::WA_ShowWithoutActivating);
        tip_->setAutoFillBackground(true);
        QPalette p = tip_->palette();
        p.setColor(QPalette::Window, ColorUtils::withOpacity(currentColorTheme().nearBlack, 0.9));
        tip_->setPalette(p);
        tip_->setContentsMargins(8, 4, 8, 4);
    }
    tip_->adjustSize();
    const QPoint below =
        child_->mapToGlobal(QPoint(child_->width() / 2 - tip_->width() / 2, child_->height() + 4));
    tip_->move(below);
    tip_->show();
}

void GlobalTooltip::hideTip() {
    wait_.stop();
    if (tip_) tip_->deleteLater();
    tip_ = nullptr;
}

} // namespace palvik
