// The notes section of an order.
#include "core/ui/orders/global_order_notes_section_widget.h"

#include "core/ui/global_button_text.h"
#include "core/ui/global_editable_note_widget.h"
#include "core/ui/global_section_widget.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace palvik {

GlobalOrderNotesSectionWidget::GlobalOrderNotesSectionWidget(
    const QString &visibleNote, const QString &internalNote,
    const QList<OrderAdditionalNote> &additionalNotes, std::function<void(int)> onEdit, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("globalOrderNotesSection"));
    const bool hasVisible = !visibleNote.isEmpty();
    const bool hasInternal = !internalNote.isEmpty();
    const bool editable = bool(onEdit);
    if (!hasVisible && !hasInternal && additionalNotes.isEmpty() && !editable) {
        hide();
        return;
    }
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const OrderAdditionalNote &note : additionalNotes) {
        auto *box = new GlobalEditableNoteWidget({.note = note.note, .title = l10n.additionalNote()});
        additional_.append(box);
        column->addWidget(box);
    }
    const auto editWith = [onEdit](int which) -> std::function<void()> {
        if (!onEdit) return {};
        return [onEdit, which] { onEdit(which); };
    };
    if (hasVisible || hasInternal) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        if (hasVisible || (editable && hasInternal)) {
            visible_ = new GlobalEditableNoteWidget(
                {.note = visibleNote, .onEdit = editWith(0), .title = l10n.visible()});
            row->addWidget(visible_, 1);
        }
        if (hasInternal || (editable && hasVisible)) {
            internal_ = new GlobalEditableNoteWidget({.note = internalNote,
                                                      .isInternal = true,
                                                      .onEdit = editWith(1),
                                                      .title = l10n.internalNeuter()});
            row->addWidget(internal_, 1);
        }
        column->addLayout(row);
    } else if (editable) {
        noteButton_ =
            new GlobalButtonText({.label = l10n.note(), .icon = 0xE3C9, .onPressed = editWith(0)}); // edit
        column->addWidget(noteButton_, 0, Qt::AlignLeft);
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new GlobalSectionWidget(l10n.note(), content));
}

} // namespace palvik
