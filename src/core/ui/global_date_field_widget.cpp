// The date field: the value text and its three parts, the move on at full parts, reporting only
// real dates, the focus that always enters at the day, validation and the calendar button.
#include "core/ui/global_date_field_widget.h"

#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/focus/focus_search.h"
#include "core/form_validator.h"
#include "core/text_theme.h"
#include "core/time_source.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/locale_formatting.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

namespace palvik {

namespace {

constexpr int frameRadius = 4;

// The local calendar year now, in decimal digits.
QString currentYearText() { return QString::number(calendarDate(TimeSource::current().now()).year()); }

bool allDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Keeps an edit only when the whole text is 1 to maxDigits digits; lets the empty text through.
InputFormatter digitsUpTo(int maxDigits) {
    return [maxDigits](const TextEditingValue &oldValue, const TextEditingValue &newValue) {
        const QString &t = newValue.text;
        if (t.isEmpty() || (t.size() <= maxDigits && allDigits(t))) return newValue;
        return oldValue;
    };
}

bool isInside(const QWidget *area, const QWidget *w) { return w && (w == area || area->isAncestorOf(w)); }

// A part keeps its text when the form is reset; only its error goes.
class DatePartField : public GlobalTextFieldWidget {
public:
    using GlobalTextFieldWidget::GlobalTextFieldWidget;
    void reset() override {
        const QString kept = text();
        GlobalTextFieldWidget::reset();
        setText(kept);
    }
};

} // namespace

QString DayOrMonthComponent::dateString() const {
    if (text.size() == 2) return text;
    if (text.size() == 1) return u'0' + text;
    return QStringLiteral("00");
}

QString YearComponent::dateString() const {
    const qsizetype n = text.size();
    if (n == 4) return text;
    if (n >= 1 && n <= 3) return currentYearText().left(4 - n) + text;
    return QStringLiteral("0000");
}

const QString &GlobalDateFieldWidget::emptyValueText() {
    static const QString empty = QStringLiteral("  .  .    ");
    return empty;
}

bool GlobalDateFieldWidget::isDateStringEmpty(const QString &text) {
    return text.isEmpty() || text == emptyValueText() || text == u"00.00.0000";
}

GlobalDateFieldWidget::GlobalDateFieldWidget(GlobalDateFieldArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    hasFocus_ = args_.autofocus;
    closedDays_ = new ClosedDayPredicateNotifier(args_.closedDayPredicate, this);
    std::optional<DateTime> start = args_.initialDate;
    if (!start && args_.defaultToToday) start = TimeSource::current().now();
    value_ = start ? formatDate(*start) : emptyValueText();

    const ColorTheme &colors = currentColorTheme();
    const TextTheme theme = currentTextTheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    label_->setFont(theme.bodySmall.toFont());
    label_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.secondaryText.name()));
    column->addWidget(label_);

    frame_ = new QWidget(this);
    frame_->installEventFilter(this);
    auto *row = new QHBoxLayout(frame_);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(0);
    const auto separator = [&] {
        auto *s = new QLabel(QStringLiteral("/  "), frame_);
        s->setTextFormat(Qt::PlainText);
        s->setFont(theme.titleMedium.toFont());
        s->setStyleSheet(QStringLiteral("color: %1;").arg(colors.secondaryText.name()));
        return s;
    };
    day_ = makePart(Part::day);
    month_ = makePart(Part::month);
    year_ = makePart(Part::year);
    row->addWidget(day_);
    row->addWidget(separator());
    row->addWidget(month_);
    row->addWidget(separator());
    row->addWidget(year_);
    row->addStretch();
    if (args_.showCalendarButton) {
        QPointer<GlobalDateFieldWidget> self(this);
        button_ = new DatePickerButton({.dateText = [this] { return value_; },
                                        .firstDate = [this] { return args_.firstDate; },
                                        .lastDate = [this] { return args_.lastDate; },
                                        .onDateSelected =
                                            [self](const DateTime &d) {
                                                if (self) self->onDatePicked(d);
                                            },
                                        .closedDayPredicate = closedDays_},
                                       frame_);
        row->addWidget(button_);
    }
    column->addWidget(frame_);

    below_ = new QLabel(this);
    below_->setTextFormat(Qt::PlainText);
    below_->setWordWrap(true);
    below_->setFont(theme.bodySmall.toFont());
    below_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.error.name()));
    column->addWidget(below_);

    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(day_->lineEdit());
    connect(qApp, &QApplication::focusChanged, this, &GlobalDateFieldWidget::onFocusChanged);
    refresh();
}

GlobalDateFieldWidget::~GlobalDateFieldWidget() {
    // The parts are deleted by the QWidget base, after this object is gone: a part that holds the
    // focus then moves it, and the focus-change handler must no longer run on what is left of us.
    disconnect(qApp, &QApplication::focusChanged, this, &GlobalDateFieldWidget::onFocusChanged);
    frame_->removeEventFilter(this);
}

GlobalTextFieldWidget *GlobalDateFieldWidget::makePart(Part part) {
    GlobalTextFieldArgs a;
    const int maxDigits = part == Part::year ? 4 : 2;
    switch (part) {
    case Part::day:
        a.hint = QStringLiteral("dd");
        break;
    case Part::month:
        a.hint = QStringLiteral("mm");
        break;
    case Part::year:
        a.hint = QStringLiteral("yyyy");
        break;
    }
    if (value_ != emptyValueText()) {
        if (part == Part::day) a.initialValue = value_.mid(0, 2);
        if (part == Part::month) a.initialValue = value_.mid(3, 2);
        if (part == Part::year) a.initialValue = value_.mid(6, 4);
    }
    a.borderless = true;
    a.contentPadding = QMargins(0, 0, 0, 0);
    a.textInputAction = TextInputAction::next;
    a.required = args_.isRequired;
    a.leaveOnArrowLeft = true;
    a.leaveOnArrowRight = true;
    a.selectAllOnFocus = true;
    a.inputFormatters = {digitsUpTo(maxDigits)};
    a.onChanged = [this, part](const QString &text) { onPartChanged(part, text); };
    if (part == Part::day) {
        a.autofocus = args_.autofocus;
        if (args_.onFocusLeft) a.onArrowLeftAtStart = [this] { std::function(args_.onFocusLeft)(); };
    }
    // Enter goes on to the next part, as the "next" action of each part; the year submits first.
    if (part == Part::year) {
        a.onSubmitted = [this](const QString &) { onYearSubmitted(); };
    } else {
        a.onSubmitted = [this, part](const QString &) {
            moveFocusInOrder(part == Part::day ? dayFocusNode() : monthInput(), true);
        };
    }
    auto *field = new DatePartField(std::move(a), frame_);
    field->setFixedWidth(part == Part::year ? yearWidth : dayWidth);
    return field;
}

QLineEdit *GlobalDateFieldWidget::dayFocusNode() const { return day_->lineEdit(); }
QLineEdit *GlobalDateFieldWidget::monthInput() const { return month_->lineEdit(); }
QLineEdit *GlobalDateFieldWidget::yearInput() const { return year_->lineEdit(); }

void GlobalDateFieldWidget::onPartChanged(Part part, const QString &text) {
    switch (part) {
    case Part::day:
        value_.replace(0, 2, DayOrMonthComponent{text}.dateString());
        break;
    case Part::month:
        value_.replace(3, 2, DayOrMonthComponent{text}.dateString());
        break;
    case Part::year:
        value_.replace(6, 4, YearComponent{text}.dateString());
        break;
    }
    interacted_ = true;
    didChange();
    QPointer<GlobalDateFieldWidget> self(this);
    reportDate();
    if (!self) return;
    const qsizetype full = part == Part::year ? 4 : 2;
    if (text.size() != full) return;
    QLineEdit *from = part == Part::day ? dayFocusNode() : part == Part::month ? monthInput() : yearInput();
    if (from->hasFocus()) moveFocusInOrder(from, true);
}

void GlobalDateFieldWidget::onYearSubmitted() {
    QPointer<GlobalDateFieldWidget> self(this);
    if (args_.onSubmitted) std::function(args_.onSubmitted)(tryParseDate(value_));
    if (!self) return;
    // The value text holds the padded year already.
    const QString typed = year_->text();
    if (typed.size() == 2) year_->setText(currentYearText().left(2) + typed);
    if (yearInput()->hasFocus()) moveFocusInOrder(yearInput(), true);
}

void GlobalDateFieldWidget::reportDate() {
    if (!args_.onChanged) return;
    const auto onChanged = args_.onChanged;
    if (isDateStringEmpty(value_)) {
        onChanged(std::nullopt);
        return;
    }
    const std::optional<DateTime> date = tryParseDate(value_);
    const QStringList parts = value_.split(u'.');
    const bool numeric = parts.size() == 3 && std::all_of(parts.begin(), parts.end(), [](const QString &p) {
                             return !p.isEmpty() && allDigits(p);
                         });
    if (date && numeric) onChanged(date);
}

void GlobalDateFieldWidget::didChange() {
    if (interacted_) error_ = validationError();
    refresh();
}

std::optional<QString> GlobalDateFieldWidget::validationError() const {
    if (!args_.isRequired && isDateStringEmpty(value_)) return std::nullopt;
    return FormValidator::ensureDate(value_, args_.firstDate, args_.lastDate, args_.isRequired);
}

bool GlobalDateFieldWidget::validate() {
    error_ = validationError();
    refresh();
    return !error_;
}

void GlobalDateFieldWidget::reset() {
    interacted_ = false;
    error_.reset();
    refresh();
}

void GlobalDateFieldWidget::showDate(const DateTime &date) {
    value_ = formatDate(date);
    day_->setText(value_.mid(0, 2));
    month_->setText(value_.mid(3, 2));
    year_->setText(value_.mid(6, 4));
    didChange();
}

void GlobalDateFieldWidget::onDatePicked(const DateTime &date) {
    showDate(date);
    reportDate();
}

void GlobalDateFieldWidget::setInitialDate(const std::optional<DateTime> &date) {
    if (hasFocus_ || !date) return;
    if (args_.initialDate == date) return;
    args_.initialDate = date;
    showDate(*date);
}

void GlobalDateFieldWidget::setFirstDate(const std::optional<DateTime> &date) {
    if (args_.firstDate == date) return;
    args_.firstDate = date;
    didChange();
}

void GlobalDateFieldWidget::setLastDate(const std::optional<DateTime> &date) {
    if (args_.lastDate == date) return;
    args_.lastDate = date;
    didChange();
}

void GlobalDateFieldWidget::setClosedDayPredicate(ClosedDayPredicate predicate) {
    args_.closedDayPredicate = predicate;
    closedDays_->setValue(std::move(predicate));
}

void GlobalDateFieldWidget::onFocusChanged(QWidget *old, QWidget *now) {
    const bool was = isInside(this, old);
    const bool is = isInside(this, now);
    // Entering from outside always lands on the day; moves between the parts do not count.
    if (!was && is && now != dayFocusNode()) dayFocusNode()->setFocus(Qt::OtherFocusReason);
    // A part keeps no selection on show once the focus has left it (each selects all on entry).
    for (QLineEdit *part : {dayFocusNode(), monthInput(), yearInput()})
        if (part == old && part != now) part->deselect();
    if (hasFocus_ == is) return;
    hasFocus_ = is;
    refresh();
}

bool GlobalDateFieldWidget::eventFilter(QObject *watched, QEvent *event) {
    if (watched == frame_ && event->type() == QEvent::MouseButtonPress && !hasFocus_)
        dayFocusNode()->setFocus(Qt::MouseFocusReason);
    return QWidget::eventFilter(watched, event);
}

QColor GlobalDateFieldWidget::fillColor() const {
    const ColorTheme &colors = currentColorTheme();
    if (!args_.fillFollowsFocus) return colors.primaryButtonForeground();
    if (args_.fillColor) return *args_.fillColor;
    return hasFocus_ ? colors.primaryButtonForeground() : colors.inputFieldBackground2();
}

void GlobalDateFieldWidget::refresh() {
    label_->setText(args_.label.value_or(QString()));
    label_->setVisible(args_.label.has_value());
    below_->setText(error_.value_or(QString()));
    below_->setVisible(error_.has_value());
    update();
}

void GlobalDateFieldWidget::paintEvent(QPaintEvent *) {
    const ColorTheme &colors = currentColorTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int width = hasFocus_ ? 2 : 1;
    QColor border = colors.enabledBorder;
    if (error_)
        border = colors.error;
    else if (hasFocus_)
        border = colors.focusedBorder();
    const QRectF r =
        QRectF(frame_->geometry()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0);
    QPainterPath path;
    path.addRoundedRect(r, frameRadius, frameRadius);
    p.fillPath(path, fillColor());
    p.setPen(QPen(border, width));
    p.drawPath(path);
}

} // namespace palvik
