// The note box: title, note symbol, up to five lines of selectable text and the edit button.
#include "core/ui/global_editable_note_widget.h"

#include "core/service_type_icons.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_info_widget.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace palvik {

namespace {
constexpr char32_t noteSymbol = 0xE06F; // sticky note
}

GlobalEditableNoteWidget::GlobalEditableNoteWidget(GlobalEditableNoteArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    const QColor accentColor = accent();
    auto makeEdit = [this] {
        edit_ = new GlobalButtonText(
            {.label = noteButtonLabel(), .icon = Icons::editOutline, .onPressed = [this] {
                 if (args_.onEdit) args_.onEdit();
             }});
        return edit_;
    };
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (args_.note.isEmpty()) {
        if (args_.onEdit)
            outer->addWidget(makeEdit(), 0, Qt::AlignLeft);
        else
            setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed), setFixedSize(0, 0), hide();
        return;
    }
    boxed_ = true;
    // Room for the left border of 4.
    outer->setContentsMargins(4 + 12, 8, 12, 8);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    outer->addLayout(column);
    if (args_.title) {
        auto *title = new GlobalElidedLabel(*args_.title, 1);
        QFont f = title->font();
        f.setWeight(QFont::Bold);
        title->setFont(f);
        QPalette p = title->palette();
        p.setColor(QPalette::WindowText, accentColor);
        title->setPalette(p);
        titleLabel_ = title;
        column->addWidget(title);
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(iconLabel(noteSymbol, 26, accentColor), 0, Qt::AlignTop);
    noteLabel_ = new QLabel(args_.note);
    noteLabel_->setTextFormat(Qt::PlainText);
    noteLabel_->setWordWrap(true);
    noteLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    noteLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(accentColor.name()));
    // One to five lines.
    noteLabel_->setMaximumHeight(noteLabel_->fontMetrics().lineSpacing() * 5);
    row->addWidget(noteLabel_, 1);
    if (args_.onEdit) row->addWidget(makeEdit(), 0, Qt::AlignTop);
    column->addLayout(row);
}

QString GlobalEditableNoteWidget::noteButtonLabel() const {
    const AppLocalizations &t = AppLocalizations::current();
    if (!args_.note.isEmpty()) return t.edit();
    return args_.isInternal ? t.internalNote() : t.visibleNote();
}

QColor GlobalEditableNoteWidget::accent() const {
    return QColor::fromRgba(args_.isInternal ? internalAccent : visibleAccent);
}

QColor GlobalEditableNoteWidget::background() const {
    return QColor::fromRgba(args_.isInternal ? internalBackground : visibleBackground);
}

void GlobalEditableNoteWidget::paintEvent(QPaintEvent *) {
    if (!boxed_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 10, 10);
    p.setClipPath(path);
    p.fillRect(rect(), background());
    p.fillRect(QRect(0, 0, 4, height()), accent());
}

} // namespace palvik
