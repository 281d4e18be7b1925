// The receipt tasks section, its rows and summary.
#include "core/ui/orders/global_receipt_tasks_section_widget.h"

#include "core/color_theme.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace palvik {
namespace {

using Status = OrderReceiptTaskStatusENUM;

QLabel *chipLabel(const QString &text, const ReceiptTaskChipColors &colors, QWidget **chip) {
    QLabel *label = plainLabel(text);
    *chip = new GlobalChipWidget(
        {.backgroundColor = colors.background, .foregroundColor = colors.text, .child = label, .dense = true});
    return label;
}

QWidget *taskRow(const OrderReceiptTask &task, QList<QLabel *> &rows) {
    const TextStyle body = currentTextTheme().bodyMedium;
    auto *row = new QWidget;
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(4, 8, 4, 8);
    column->setSpacing(4);
    auto *line = new QHBoxLayout;
    line->setSpacing(12);
    QLabel *type = plainLabel(task.taskTypeLabel(), body.withWeight(600));
    type->setWordWrap(true);
    rows.append(type);
    line->addWidget(type, 1);
    QWidget *chip = nullptr;
    chipLabel(label(task.status), GlobalReceiptTasksSectionWidget::statusColors(task.status), &chip);
    line->addWidget(chip, 0, Qt::AlignVCenter);
    column->addLayout(line);
    const QString error = GlobalReceiptTasksSectionWidget::lastError(task);
    if (!error.isEmpty()) {
        QLabel *errorLabel = plainLabel(error, body.withColor(currentColorTheme().secondaryText));
        errorLabel->setWordWrap(true);
        column->addWidget(errorLabel);
    }
    return row;
}

} // namespace

ReceiptTaskChipColors GlobalReceiptTasksSectionWidget::statusColors(Status status) {
    const ColorTheme &colors = currentColorTheme();
    switch (status) {
    case Status::inProgress:
        return {QColor(0xFF8F6600), QColor(0xFFF7E8D3)};
    case Status::complete:
        return {QColor(0xFF066F2C), colors.isClassic() ? QColor(0xFF089F3F) : QColor(0xFFDAF1E2)};
    case Status::failed:
        return {QColor(0xFFC20A0A), QColor(0xFFF8DDD7)};
    case Status::skipped:
        return {colors.onSurface, colors.backgroundHighlight};
    case Status::pending:
    case Status::unknown:
        break;
    }
    return {QColor(0xFF001B9F), QColor(0xFFE5E9FC)};
}

GlobalReceiptTasksSectionWidget::Summary
GlobalReceiptTasksSectionWidget::summaryOf(const QList<OrderReceiptTask> &shownTasks) {
    const AppLocalizations &l10n = AppLocalizations::current();
    const auto failed = std::count_if(shownTasks.begin(), shownTasks.end(),
                                      [](const OrderReceiptTask &t) { return t.status == Status::failed; });
    if (failed > 0) return {l10n.receiptTasksFailedCount(int(failed)), statusColors(Status::failed)};
    const bool running = std::any_of(shownTasks.begin(), shownTasks.end(), [](const OrderReceiptTask &t) {
        return t.status == Status::pending || t.status == Status::inProgress;
    });
    if (running) return {label(Status::inProgress), statusColors(Status::inProgress)};
    return {l10n.receiptTasksAllComplete(), statusColors(Status::complete)};
}

QString GlobalReceiptTasksSectionWidget::lastError(const OrderReceiptTask &task) {
    if (task.status != Status::failed || task.attempts.isEmpty()) return {};
    const auto last = std::max_element(
        task.attempts.begin(), task.attempts.end(),
        [](const OrderReceiptTaskAttempt &a, const OrderReceiptTaskAttempt &b) { return a.attempt < b.attempt; });
    return last->error.trimmed();
}

GlobalReceiptTasksSectionWidget::GlobalReceiptTasksSectionWidget(GlobalReceiptTasksSectionArgs args,
                                                                 QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("globalReceiptTasksSection"));
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const AsyncData<QList<OrderReceiptTask>> &tasks = args_.tasks;
    QWidget *content = nullptr;
    QWidget *trailing = nullptr;
    switch (tasks.status) {
    case AsyncStatus::idle:
        break;
    case AsyncStatus::inProgress:
        content = new GlobalWorkingIndicatorWidget(50);
        break;
    case AsyncStatus::error:
        error_ = plainLabel(tasks.error && !tasks.error->isEmpty() ? *tasks.error : l10n.somethingWentWrong(),
                            currentTextTheme().bodyMedium);
        error_->setWordWrap(true);
        content = error_;
        break;
    case AsyncStatus::complete: {
        QList<OrderReceiptTask> shown;
        for (const OrderReceiptTask &task : tasks.value())
            if (task.status != Status::skipped) shown.append(task);
        if (shown.isEmpty()) break;
        const Summary summary = summaryOf(shown);
        summary_ = chipLabel(summary.text, summary.colors, &trailing);
        content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (i > 0) column->addWidget(new GlobalHDividerWidget);
            column->addWidget(taskRow(shown[i], rows_));
        }
        const bool anyFailed = std::any_of(shown.begin(), shown.end(),
                                           [](const OrderReceiptTask &t) { return t.status == Status::failed; });
        if (anyFailed && args_.onRetry) {
            column->addSpacing(12);
            retry_ = new GlobalButtonSecondary({.label = l10n.retry(),
                                                .onPressed = args_.onRetry,
                                                .icon = 0xE5D5, // refresh
                                                .working = args_.retrying});
            column->addWidget(retry_, 0, Qt::AlignRight);
        }
        if (args_.retryError) {
            column->addSpacing(8);
            retryError_ = plainLabel(*args_.retryError, currentTextTheme().bodyMedium.withColor(QColor(0xFFD5110F)));
            retryError_->setWordWrap(true);
            column->addWidget(retryError_);
        }
        break;
    }
    }
    if (!content) {
        hide();
        return;
    }
    outer->addWidget(new GlobalSectionWidget(l10n.afterPayment(), content, trailing));
}

QStringList GlobalReceiptTasksSectionWidget::rowTexts() const {
    QStringList out;
    for (const QLabel *label : rows_)
        out.append(label->text());
    return out;
}

QString GlobalReceiptTasksSectionWidget::errorText() const { return error_ ? error_->text() : QString(); }

} // namespace palvik
