// The calendar: its state (shown month, chosen day), the month grid it draws, the closed-day
// marks and legend, the buttons that close its route, and the date field's calendar button.
#include "core/ui/global_calendar_widget.h"

#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/theme/theme_widgets.h"
#include "core/time_source.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_field_icon_button.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/kit_animations.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"
#include "l10n/localization_scope.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int heightAnimationMs = 200;
constexpr int closedMarkWidth = 12;
constexpr int closedMarkHeight = 2;
constexpr int selectedDiameter = 36;
constexpr int viewSelectedDiameter = 28;

QDate today() { return calendarDate(TimeSource::current().now()); }

// The closed-day bar, as the grid and the legend draw it.
class ClosedDayMark : public QWidget {
public:
    explicit ClosedDayMark(QWidget *parent = nullptr) : QWidget(parent) {
        setFixedSize(closedMarkWidth, closedMarkHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter(this).fillRect(rect(), QColor::fromRgba(GlobalCalendarWidget::closedDayColor));
    }
};

} // namespace

GlobalCalendarWidget::GlobalCalendarWidget(GlobalCalendarArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    viewDate_ = calendarDate(args_.initialDate);
    selected_ = args_.initialDate;
    const AppLocalizations &t = AppLocalizations::current();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    month_ = new CalendarMonthView(this);
    GlobalKeyboardHandlerConfig keys;
    keys.canRequestFocus = true;
    keys.autofocus = true;
    keys.onArrowLeftPressedDown = [this] {
        showPreviousMonth();
        return KeyResult::handled;
    };
    keys.onArrowRightPressedDown = [this] {
        showNextMonth();
        return KeyResult::handled;
    };
    keys_ = new GlobalKeyboardHandlerWidget(month_, std::move(keys), this);
    column->addWidget(keys_);

    legend_ = new QWidget(this);
    auto *legendRow = new QHBoxLayout(legend_);
    legendRow->setContentsMargins(0, 8, 0, 0);
    legendRow->setSpacing(8);
    legendRow->addWidget(new ClosedDayMark(legend_), 0, Qt::AlignVCenter);
    auto *legendText = new QLabel(t.calendarClosedDay(), legend_);
    legendText->setTextFormat(Qt::PlainText);
    legendText->setFont(currentTextTheme().bodySmall.toFont());
    legendRow->addWidget(legendText);
    legendRow->addStretch();
    column->addWidget(legend_);
    column->addSpacing(16);

    const auto closeWith = [this](bool withDate) { return [this, withDate] { finish(withDate); }; };
    if (args_.mode == CalendarMode::view) {
        GlobalButtonArgs named;
        named.expandWidth = true;
        named.leftAligned = true;
        close_ = GlobalButtonSecondary::closeOrDismiss(t.closeCalendar(), closeWith(true), named);
        column->addWidget(close_);
        setFixedWidth(viewWidth);
    } else {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addStretch();
        GlobalButtonArgs cancel;
        cancel.label = t.cancel();
        cancel.onPressed = closeWith(false);
        cancel_ = new GlobalButtonSecondary(std::move(cancel), this);
        row->addWidget(cancel_);
        GlobalButtonArgs ok;
        ok.label = QStringLiteral("OK");
        ok.onPressed = closeWith(true);
        ok_ = new GlobalButtonPrimary(std::move(ok), this);
        row->addWidget(ok_);
        column->addLayout(row);
    }

    heightFrom_ = heightTo_ = month_->preferredHeight();
    month_->setFixedHeight(heightTo_);
    heightAnimation_ = new KitAnimation(
        heightAnimationMs,
        [this](double p) {
            const double eased = KitCurves::easeInOut(p);
            month_->setFixedHeight(int(heightFrom_ + (heightTo_ - heightFrom_) * eased + 0.5));
            if (Route *route = Route::of(this)) route->relayout();
        },
        this);
    legend_->setVisible(showsClosedLegend());
}

QDate GlobalCalendarWidget::firstDay() const {
    if (args_.firstDate) return calendarDate(*args_.firstDate);
    return QDate(viewDate_.year() - 5, 1, 1);
}

QDate GlobalCalendarWidget::lastDay() const {
    if (args_.lastDate) return calendarDate(*args_.lastDate);
    return QDate(viewDate_.year() + 5, 1, 1);
}

void GlobalCalendarWidget::tapDay(QDate day) {
    if (args_.mode != CalendarMode::select) return;
    if (day < firstDay() || day > lastDay()) return;
    selected_ = localMidnight(day);
    viewDate_ = day;
    changed();
}

void GlobalCalendarWidget::showPreviousMonth() {
    const QDate first(viewDate_.year(), viewDate_.month(), 1);
    viewDate_ = first.addMonths(-1);
    changed();
}

void GlobalCalendarWidget::showNextMonth() {
    const QDate first(viewDate_.year(), viewDate_.month(), 1);
    viewDate_ = first.addMonths(1);
    changed();
}

void GlobalCalendarWidget::showMonthOf(QDate day) {
    viewDate_ = QDate(day.year(), day.month(), 1);
    changed();
}

void GlobalCalendarWidget::setClosedDayPredicate(ClosedDayPredicate predicate) {
    args_.closedDayPredicate = std::move(predicate);
    changed();
}

bool GlobalCalendarWidget::isMarkedClosed(QDate day) const {
    if (!args_.closedDayPredicate || day < firstDay() || day > lastDay()) return false;
    return args_.closedDayPredicate(localMidnight(day));
}

bool GlobalCalendarWidget::showsClosedLegend() const { return bool(args_.closedDayPredicate); }

void GlobalCalendarWidget::changed() {
    legend_->setVisible(showsClosedLegend());
    const int wanted = month_->preferredHeight();
    if (wanted != heightTo_) {
        heightFrom_ = month_->height();
        heightTo_ = wanted;
        heightAnimation_->start();
    }
    month_->update();
    if (Route *route = Route::of(this)) route->relayout();
}

void GlobalCalendarWidget::finish(bool withDate) {
    Route *route = Route::of(this);
    if (!route) return;
    if (withDate)
        route->pop(selected_);
    else
        route->dismiss();
}

void GlobalCalendarWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // After the route has placed its own focus.
    QPointer<QWidget> keys(keys_);
    QMetaObject::invokeMethod(
        this,
        [keys] {
            if (keys && keys->isVisible()) keys->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

CalendarMonthView::CalendarMonthView(GlobalCalendarWidget *calendar)
    : QWidget(calendar), calendar_(calendar) {
    setFocusPolicy(Qt::NoFocus);
    auto *previous = new GlobalFieldIconButton({.icon = Icons::chevronLeft,
                                                .onPressed = [calendar] { calendar->showPreviousMonth(); },
                                                .size = 32,
                                                .focusPolicy = Qt::NoFocus},
                                               this);
    auto *next = new GlobalFieldIconButton({.icon = Icons::chevronRight,
                                            .onPressed = [calendar] { calendar->showNextMonth(); },
                                            .size = 32,
                                            .focusPolicy = Qt::NoFocus},
                                           this);
    previous_ = previous;
    next_ = next;
    setMinimumWidth(weekColumnWidth + 7 * 30);
}

QDate CalendarMonthView::firstCellDay() const {
    const QDate shown = calendar_->shownMonth();
    const QDate first(shown.year(), shown.month(), 1);
    return first.addDays(1 - first.dayOfWeek());
}

int CalendarMonthView::weekRows() const {
    const QDate shown = calendar_->shownMonth();
    const QDate first(shown.year(), shown.month(), 1);
    const int cells = (first.dayOfWeek() - 1) + first.daysInMonth();
    return (cells + 6) / 7;
}

int CalendarMonthView::preferredHeight() const {
    return headerHeight + weekdayHeight + weekRows() * calendar_->rowHeight();
}

QSize CalendarMonthView::sizeHint() const { return {weekColumnWidth + 7 * 44, preferredHeight()}; }

int CalendarMonthView::cellWidth() const { return std::max(1, (width() - weekColumnWidth) / 7); }

QRect CalendarMonthView::dayRect(QDate day) const {
    const QDate shown = calendar_->shownMonth();
    if (day.year() != shown.year() || day.month() != shown.month()) return {};
    const qint64 index = firstCellDay().daysTo(day);
    const int row = int(index / 7);
    const int col = int(index % 7);
    const int rh = calendar_->rowHeight();
    return {weekColumnWidth + col * cellWidth(), headerHeight + weekdayHeight + row * rh, cellWidth(), rh};
}

QDate CalendarMonthView::dayAt(QPoint pos) const {
    const int top = headerHeight + weekdayHeight;
    if (pos.x() < weekColumnWidth || pos.y() < top) return {};
    const int col = (pos.x() - weekColumnWidth) / cellWidth();
    const int row = (pos.y() - top) / calendar_->rowHeight();
    if (col > 6 || row >= weekRows()) return {};
    const QDate day = firstCellDay().addDays(row * 7 + col);
    return dayRect(day).isEmpty() ? QDate() : day;
}

void CalendarMonthView::resizeEvent(QResizeEvent *) {
    const int y = (headerHeight - next_->height()) / 2;
    next_->move(width() - next_->width(), y);
    previous_->move(width() - next_->width() - previous_->width() - 4, y);
}

void CalendarMonthView::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    const QDate day = dayAt(event->position().toPoint());
    if (day.isValid()) calendar_->tapDay(day);
}

void CalendarMonthView::paintEvent(QPaintEvent *) {
    const ColorTheme &colors = currentColorTheme();
    const TextTheme theme = currentTextTheme();
    const QLocale locale(intlLocale());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QDate shown = calendar_->shownMonth();

    // Header: the month and its year.
    QFont title = theme.titleMedium.toFont();
    p.setFont(title);
    p.setPen(colors.mainText);
    const QString month = locale.standaloneMonthName(shown.month(), QLocale::LongFormat);
    p.drawText(QRect(8, 0, width() - 80, headerHeight), Qt::AlignVCenter | Qt::AlignLeft,
               month.left(1).toUpper() + month.mid(1) + u' ' + QString::number(shown.year()));

    // Weekday names, Monday first.
    p.setFont(theme.bodySmall.toFont());
    p.setPen(colors.secondaryText);
    const int cw = cellWidth();
    for (int d = 1; d <= 7; ++d) {
        const QRect cell(weekColumnWidth + (d - 1) * cw, headerHeight, cw, weekdayHeight);
        p.drawText(cell, Qt::AlignCenter, locale.standaloneDayName(d, QLocale::NarrowFormat).toUpper());
    }

    const int rh = calendar_->rowHeight();
    const int top = headerHeight + weekdayHeight;
    const QDate first = firstCellDay();
    const QDate now = today();
    const QDate selected = calendarDate(calendar_->selectedDate());
    const QDate lo = calendar_->firstDay();
    const QDate hi = calendar_->lastDay();
    const int diameter = calendar_->mode() == CalendarMode::select ? selectedDiameter : viewSelectedDiameter;
    QFont bold = theme.bodySmall.toFont();
    bold.setBold(true);
    const QFont dayFont = theme.bodyMedium.toFont();

    for (int row = 0; row < weekRows(); ++row) {
        const QDate monday = first.addDays(row * 7);
        // The ISO week number in a filled circle.
        const QRect weekCell(0, top + row * rh, weekColumnWidth, rh);
        const int wd = GlobalCalendarWidget::weekNumberDiameter;
        const QRect circle(weekCell.center().x() - wd / 2, weekCell.center().y() - wd / 2, wd, wd);
        p.setPen(Qt::NoPen);
        p.setBrush(colors.secondaryButtonBackground());
        p.drawEllipse(circle);
        p.setFont(bold);
        p.setPen(colors.primary);
        p.drawText(circle, Qt::AlignCenter, QString::number(monday.weekNumber()));

        for (int col = 0; col < 7; ++col) {
            const QDate day = monday.addDays(col);
            if (day.month() != shown.month()) continue;
            const QRect cell = dayRect(day);
            const bool enabled = day >= lo && day <= hi;
            const bool isSelected = day == selected;
            const QRect dot(cell.center().x() - diameter / 2, cell.center().y() - diameter / 2, diameter,
                            diameter);
            QColor text = enabled ? colors.mainText : colors.hint;
            if (isSelected || day == now) {
                p.setPen(Qt::NoPen);
                p.setBrush(isSelected ? colors.primaryBright() : colors.primary);
                p.drawEllipse(dot);
                // The bright tint of the chosen day is light: dark text on it.
                text = isSelected ? colors.primary : colors.white;
            }
            p.setFont(dayFont);
            p.setPen(text);
            p.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
            if (calendar_->isMarkedClosed(day)) {
                const QRect bar(cell.center().x() - closedMarkWidth / 2, cell.top() + rh / 2 + 11,
                                closedMarkWidth, closedMarkHeight);
                p.fillRect(bar, isSelected ? colors.primary
                                           : QColor::fromRgba(GlobalCalendarWidget::closedDayColor));
            }
        }
    }
}

DatePickerButton::DatePickerButton(DatePickerButtonArgs args, QWidget *parent)
    : GlobalPressable(parent), args_(std::move(args)) {
    setFocusPolicy(Qt::NoFocus);
    // No taller than the parts beside it.
    setFixedSize(24, 24);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] { pick(); });
}

DatePickerButton::Range DatePickerButton::rangeFor(const QString &dateText,
                                                   const std::optional<DateTime> &firstDate,
                                                   const std::optional<DateTime> &lastDate) {
    const DateTime now = TimeSource::current().now();
    const DateTime start = tryParseDate(dateText).value_or(now);
    const int year = calendarDate(now).year();
    DateTime first = firstDate.value_or(localMidnight(QDate(year - 1, 1, 1)));
    if (calendarDate(start) < calendarDate(first)) first = start;
    DateTime last = lastDate.value_or(localMidnight(QDate(year + 2, 1, 1)));
    if (calendarDate(start) > calendarDate(last)) last = start;
    return {start, first, last};
}

QCoro::Task<> DatePickerButton::pick() {
    QPointer<DatePickerButton> self(this);
    const Range range = rangeFor(args_.dateText ? args_.dateText() : QString(),
                                 args_.firstDate ? args_.firstDate() : std::nullopt,
                                 args_.lastDate ? args_.lastDate() : std::nullopt);
    QPointer<ClosedDayPredicateNotifier> notifier = args_.closedDayPredicate;
    auto *calendar =
        new GlobalCalendarWidget({.initialDate = range.start,
                                  .mode = CalendarMode::select,
                                  .firstDate = range.first,
                                  .lastDate = range.last,
                                  .closedDayPredicate = notifier ? notifier->value() : ClosedDayPredicate{}});
    if (notifier) {
        QPointer<GlobalCalendarWidget> open(calendar);
        connect(notifier, &ClosedDayPredicateNotifier::changed, calendar, [open, notifier] {
            if (open && notifier) open->setClosedDayPredicate(notifier->value());
        });
    }
    auto *dialog = new GlobalDialog({.title = AppLocalizations::current().selectDate(),
                                     .dialogType = GlobalDialogType::regular,
                                     .width = 440,
                                     .contentPadding = QMargins(20, 20, 20, 20),
                                     .child = calendar});
    const std::optional<DateTime> picked =
        co_await GlobalDialog::open<DateTime>(this, dialog, QStringLiteral("DatePickerDialog"));
    if (!self || !picked) co_return;
    if (self->args_.onDateSelected) self->args_.onDateSelected(*picked);
}

void DatePickerButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorTheme &colors = currentColorTheme();
    p.setFont(iconFont(iconSize));
    p.setPen(isEnabled() ? colors.primary : colors.hint);
    p.drawText(rect(), Qt::AlignCenter, iconText(Icons::calendarToday));
}

} // namespace palvik
