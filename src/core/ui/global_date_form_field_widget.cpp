// The short-format date field: parsing in the language's format, the limits, Enter and the
// days hint.
#include "core/ui/global_date_form_field_widget.h"

#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/time_source.h"
#include "core/ui/global_text_field_widget.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace palvik {

namespace {

std::optional<QDate> dayOf(const std::optional<DateTime> &date) {
    if (!date) return std::nullopt;
    return calendarDate(date->toLocal());
}

} // namespace

QString GlobalDateFormFieldWidget::dateFormat() {
    QString format = QLocale(intlLocale()).dateFormat(QLocale::ShortFormat);
    // Qt reads a two-digit year as 19xx.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

std::optional<DateTime> GlobalDateFormFieldWidget::parseDate(const QString &text) {
    const QDate day = QLocale(intlLocale()).toDate(text.trimmed(), dateFormat());
    if (!day.isValid()) return std::nullopt;
    return localMidnight(day);
}

QString GlobalDateFormFieldWidget::textOf(const DateTime &date) {
    return QLocale(intlLocale()).toString(calendarDate(date.toLocal()), dateFormat());
}

GlobalDateFormFieldWidget::GlobalDateFormFieldWidget(GlobalDateFormFieldArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    first_ = calendarDate(args_.firstDate.toLocal());
    last_ = calendarDate(args_.lastDate.toLocal());
    selected_ = dayOf(args_.initialDate);

    hint_ = new QLabel;
    hint_->setTextFormat(Qt::PlainText);
    hint_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    hint_->setVisible(false);

    GlobalTextFieldArgs a;
    a.label = args_.label;
    a.hint = dateFormat().toLower();
    a.style = args_.style;
    a.autofocus = args_.autofocus;
    a.required = args_.required;
    a.requiredErrorText = args_.invalidFormatText;
    a.validator = [this](const QString &text) -> std::optional<QString> {
        if (!args_.required && text.trimmed().isEmpty()) return std::nullopt;
        const std::optional<DateTime> date = parseDate(text);
        if (!date) return args_.invalidFormatText;
        if (isAcceptable(dayOf(date))) return std::nullopt;
        return args_.outOfRangeText;
    };
    a.suffixIcon = hint_;
    a.onChanged = [this](const QString &text) { onTextChanged(text); };
    a.onSubmitted = [this](const QString &text) { onSubmitted(text); };
    field_ = new GlobalTextFieldWidget(std::move(a));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(field_);
    setFocusProxy(field_->lineEdit());
    showSelected();
}

QLineEdit *GlobalDateFormFieldWidget::lineEdit() const { return field_->lineEdit(); }

std::optional<DateTime> GlobalDateFormFieldWidget::selectedDate() const {
    if (!selected_) return std::nullopt;
    return localMidnight(*selected_);
}

bool GlobalDateFormFieldWidget::isAcceptable(const std::optional<QDate> &date) const {
    return date && *date >= first_ && *date <= last_;
}

void GlobalDateFormFieldWidget::showSelected() {
    const QString text = selected_ ? QLocale(intlLocale()).toString(*selected_, dateFormat()) : QString();
    field_->setText(text);
    updateDaysHint(selected_);
    if (args_.autofocus && selected_ && !selectedAllOnce_) {
        selectedAllOnce_ = true;
        field_->setSelection(0, int(text.size()));
    }
}

void GlobalDateFormFieldWidget::setInitialDate(const std::optional<DateTime> &date) {
    if (args_.initialDate == date) return;
    args_.initialDate = date;
    selected_ = dayOf(date);
    showSelected();
}

void GlobalDateFormFieldWidget::onTextChanged(const QString &text) {
    const std::optional<DateTime> date = parseDate(text);
    updateDaysHint(dayOf(date));
    if (args_.onDateChanged) std::function(args_.onDateChanged)(date);
}

void GlobalDateFormFieldWidget::onSubmitted(const QString &text) {
    const std::optional<DateTime> date = parseDate(text);
    if (!isAcceptable(dayOf(date))) return;
    selected_ = dayOf(date);
    if (args_.onDateSubmitted) std::function(args_.onDateSubmitted)(*date);
}

void GlobalDateFormFieldWidget::updateDaysHint(const std::optional<QDate> &date) {
    if (!date) {
        days_.reset();
    } else {
        const QDate today = calendarDate(TimeSource::current().now());
        days_ = int(today.daysTo(*date));
    }
    hint_->setText(daysHint());
    hint_->setStyleSheet(QStringLiteral("color: %1;").arg(daysHintColor().name()));
    hint_->setVisible(days_.has_value());
}

QString GlobalDateFormFieldWidget::daysHint() const {
    if (!days_) return QString();
    const QString sign = *days_ >= 0 ? QStringLiteral("+") : QString();
    return sign + QString::number(*days_) + u' ' + AppLocalizations::current().days().toLower();
}

QColor GlobalDateFormFieldWidget::daysHintColor() const {
    return QColor::fromRgba(days_ && *days_ < 0 ? pastColor : futureColor);
}

} // namespace palvik
