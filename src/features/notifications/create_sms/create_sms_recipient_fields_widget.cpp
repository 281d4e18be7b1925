// The SMS dialog's recipient field or rows.
#include "features/notifications/create_sms/create_sms_recipient_fields_widget.h"

#include "core/ui/global_button_text.h"
#include "core/ui/global_phone_number_input_widget.h"
#include "core/ui/route_host.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {
constexpr char32_t addIcon = 0xE145;
constexpr int rowsMaxHeight = 250;
} // namespace

CreateSmsRecipientFieldsWidget::CreateSmsRecipientFieldsWidget(bool allowMultipleRecipients, QList<QString> recipients,
                                                               std::function<void(QList<QString>)> onChanged,
                                                               QWidget *parent)
    : QWidget(parent), multiple_(allowMultipleRecipients), recipients_(std::move(recipients)),
      onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("smsRecipients"));
    if (recipients_.isEmpty()) recipients_ << QString();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const AppLocalizations &t = AppLocalizations::current();

    if (!multiple_) {
        // One recipient: the one field, and the list is that number alone.
        recipients_ = {recipients_.first()};
        Row row;
        row.widget = this;
        row.field = makeField(t.smsDialogRecipientMobileNumber(), recipients_.first(), this);
        rows_ << row;
        column->addWidget(row.field);
        return;
    }

    auto *rowsBox = new QWidget;
    rowsLayout_ = new QVBoxLayout(rowsBox);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(8);
    rowsLayout_->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("smsRecipientRows"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(rowsBox);
    // The dialog's own background shows through.
    scroll->viewport()->setAutoFillBackground(false);
    rowsBox->setAutoFillBackground(false);
    rowsArea_ = scroll;
    rowsBox_ = rowsBox;
    column->addWidget(scroll);

    for (const QString &number : std::as_const(recipients_)) {
        Q_UNUSED(number);
        rows_ << Row{};
    }
    rebuildRows();

    QPointer<CreateSmsRecipientFieldsWidget> self(this);
    add_ = new GlobalButtonText({.label = t.addRecipient(), .icon = addIcon, .onPressed = [self] {
                                     if (self) self->addRecipient();
                                 }});
    add_->setObjectName(QStringLiteral("smsAddRecipientButton"));
    column->addWidget(add_, 0, Qt::AlignRight);
}

GlobalPhoneNumberInputWidget *CreateSmsRecipientFieldsWidget::makeField(const QString &label, const QString &number,
                                                                        QWidget *row) {
    QPointer<CreateSmsRecipientFieldsWidget> self(this);
    QPointer<QWidget> rowWidget(row);
    GlobalPhoneNumberInputArgs args;
    if (!number.isEmpty()) args.phoneNumber = number;
    args.label = label;
    args.required = true;
    args.textInputAction = TextInputAction::next;
    args.onChanged = [self, rowWidget](const QString &international) {
        if (!self || !rowWidget) return;
        const int index = self->indexOf(rowWidget);
        if (index < 0) return;
        self->recipients_[index] = international;
        self->changed();
    };
    if (multiple_) {
        // Enter moves down to the next row's number.
        args.onSubmitted = [self, rowWidget] {
            if (!self || !rowWidget) return;
            const int index = self->indexOf(rowWidget);
            if (index >= 0 && index + 1 < self->rows_.size()) self->rows_[index + 1].field->lineEdit()->setFocus();
        };
    }
    auto *field = new GlobalPhoneNumberInputWidget(std::move(args));
    field->setObjectName(QStringLiteral("smsRecipientField"));
    return field;
}

void CreateSmsRecipientFieldsWidget::rebuildRows() {
    const AppLocalizations &t = AppLocalizations::current();
    const bool removable = rows_.size() > 1;
    for (int i = 0; i < rows_.size(); ++i) {
        Row &row = rows_[i];
        const QString label = t.recipient() + QStringLiteral(" #") + QString::number(i + 1);
        if (!row.widget) {
            // A new row: its own widget, so the others keep their fields (and what is typed).
            auto *widget = new QWidget;
            auto *line = new QHBoxLayout(widget);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(8);
            row.widget = widget;
            row.field = makeField(label, recipients_.at(i), widget);
            line->addWidget(row.field, 1);
            rowsLayout_->insertWidget(i, widget);
        } else {
            row.field->field()->labelWidget()->setText(label);
        }
        if (removable && !row.remove) {
            QPointer<CreateSmsRecipientFieldsWidget> self(this);
            QPointer<QWidget> rowWidget(row.widget);
            row.remove = new GlobalButtonText({.label = t.remove(), .onPressed = [self, rowWidget] {
                                                   if (self && rowWidget) self->removeRecipient(self->indexOf(rowWidget));
                                               }, .destructive = true});
            row.remove->setObjectName(QStringLiteral("smsRemoveRecipientButton"));
            static_cast<QHBoxLayout *>(row.widget->layout())->addWidget(row.remove, 0, Qt::AlignTop);
        } else if (!removable && row.remove) {
            row.remove->deleteLater();
            row.remove = nullptr;
        }
    }
    fitRowsArea();
}

void CreateSmsRecipientFieldsWidget::fitRowsArea() {
    if (!rowsArea_) return;
    int height = 0;
    for (const Row &row : std::as_const(rows_))
        if (row.widget) height += row.widget->sizeHint().height();
    height += rowsLayout_->spacing() * qMax(0, int(rows_.size()) - 1);
    rowsArea_->setFixedHeight(qMin(height, rowsMaxHeight));
    updateGeometry();
    if (Route *r = Route::of(this)) r->relayout();
}

void CreateSmsRecipientFieldsWidget::addRecipient() {
    if (!multiple_) return;
    recipients_ << QString();
    rows_ << Row{};
    rebuildRows();
    changed();
    // Once the new row is laid out.
    QPointer<GlobalPhoneNumberInputWidget> field(rows_.last().field);
    QPointer<QScrollArea> area(qobject_cast<QScrollArea *>(rowsArea_));
    QTimer::singleShot(0, this, [field, area] {
        if (!field) return;
        field->lineEdit()->setFocus(Qt::OtherFocusReason);
        if (area) area->ensureWidgetVisible(field);
    });
}

void CreateSmsRecipientFieldsWidget::removeRecipient(int index) {
    if (!multiple_ || rows_.size() <= 1 || index < 0 || index >= rows_.size()) return;
    const Row row = rows_.takeAt(index);
    recipients_.removeAt(index);
    const bool hadFocus = row.widget && row.widget->isAncestorOf(QApplication::focusWidget());
    if (row.widget) {
        row.widget->hide();
        row.widget->deleteLater();
    }
    rebuildRows();
    changed();
    if (hadFocus) rows_.at(qMin(index, int(rows_.size()) - 1)).field->lineEdit()->setFocus(Qt::OtherFocusReason);
}

QList<GlobalPhoneNumberInputWidget *> CreateSmsRecipientFieldsWidget::fields() const {
    QList<GlobalPhoneNumberInputWidget *> out;
    for (const Row &row : rows_) out << row.field;
    return out;
}

QList<GlobalButtonText *> CreateSmsRecipientFieldsWidget::removeButtons() const {
    QList<GlobalButtonText *> out;
    for (const Row &row : rows_) out << row.remove;
    return out;
}

QWidget *CreateSmsRecipientFieldsWidget::firstFocusNode() const { return rows_.first().field->lineEdit(); }

void CreateSmsRecipientFieldsWidget::changed() {
    if (onChanged_) onChanged_(recipients_);
}

int CreateSmsRecipientFieldsWidget::indexOf(const QWidget *rowWidget) const {
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_.at(i).widget == rowWidget) return i;
    return -1;
}

} // namespace palvik
