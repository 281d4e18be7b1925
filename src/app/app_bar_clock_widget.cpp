// The app bar's clock and its calendar popover.
#include "app/app_bar_clock_widget.h"

#include "core/ui/global_calendar_widget.h"
#include "core/ui/global_popover.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace palvik {

namespace {

RichTextBuilder clockText(const DateTime &date) {
    return RichTextBuilder{.spans = {SimpleRichTextX::normal(AppBarClockWidget::dateText(date)),
                                     SimpleRichTextX::semiBold(AppBarClockWidget::timeText(date))},
                           .style = currentTextTheme().bodyMedium};
}

} // namespace

AppBarClockWidget::AppBarClockWidget(QWidget *parent)
    : QWidget(parent), date_(TimeSource::current().now()) {
    setObjectName(QStringLiteral("AppBarClockWidget"));
    setCursor(Qt::PointingHandCursor);
    label_ = clockText(date_).build();
    label_->setParent(this);
    label_->setWordWrap(false);
    // Clicks belong to the clock, not to the label's links.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    timer_.startRepeating(1000, [this] { tick(); });
}

QString AppBarClockWidget::dateText(const DateTime &date) {
    const QDate day = date.toLocal().toQDateTime().date();
    return AppLocalizations::current().week() + u' ' + QString::number(day.weekNumber()) + QStringLiteral(", ") +
           formatDateLong(date) + u',';
}

QString AppBarClockWidget::timeText(const DateTime &date) {
    return date.toLocal().toQDateTime().time().toString(QStringLiteral("HH:mm:ss"));
}

QString AppBarClockWidget::text() const { return dateText(date_) + u' ' + timeText(date_); }

void AppBarClockWidget::tick() {
    date_ = TimeSource::current().now();
    label_->setText(clockText(date_).html());
}

void AppBarClockWidget::mouseReleaseEvent(QMouseEvent *event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openCalendar();
}

QCoro::Task<> AppBarClockWidget::openCalendar() {
    const DateTime shown = date_;
    // Pushed before the await: g++ 12 destroys a lambda made inside a co_await expression twice.
    Route *route = GlobalPopover::push(
        this,
        [shown](QWidget *popover) {
            return new GlobalCalendarWidget({.initialDate = shown, .mode = CalendarMode::view}, popover);
        },
        PopoverDirection::bottom);
    if (!route) co_return;
    co_await RouteHost::awaitResult<DateTime>(route);
}

} // namespace palvik
