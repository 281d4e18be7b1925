// GlobalOrderNotesSectionWidget: the additional notes, the visible and the internal note of an
// order, with edit buttons when the caller can edit (0 = visible note, 1 = internal note).
#pragma once

#include "data/models/order/order_additional_note.h"

#include <QList>
#include <QWidget>
#include <functional>

namespace palvik {

class GlobalEditableNoteWidget;
class GlobalButtonText;

class GlobalOrderNotesSectionWidget : public QWidget {
    Q_OBJECT
public:
    GlobalOrderNotesSectionWidget(const QString &visibleNote, const QString &internalNote,
                                  const QList<OrderAdditionalNote> &additionalNotes,
                                  std::function<void(int)> onEdit = {}, QWidget *parent = nullptr);
    // Null when not shown.
    GlobalEditableNoteWidget *visibleBox() const { return visible_; }
    GlobalEditableNoteWidget *internalBox() const { return internal_; }
    GlobalButtonText *noteButton() const { return noteButton_; }
    const QList<GlobalEditableNoteWidget *> &additionalBoxes() const { return additional_; }

private:
    GlobalEditableNoteWidget *visible_ = nullptr;
    GlobalEditableNoteWidget *internal_ = nullptr;
    GlobalButtonText *noteButton_ = nullptr;
    QList<GlobalEditableNoteWidget *> additional_;
};

} // namespace palvik
