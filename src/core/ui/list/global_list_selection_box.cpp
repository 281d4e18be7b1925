// The list selection box.
#include "core/ui/list/global_list_selection_box.h"

#include "core/color_theme.h"
#include "core/ui/global_choice_row.h"

#include <QMouseEvent>
#include <QPainter>

namespace palvik {

GlobalListSelectionBox::GlobalListSelectionBox(std::function<std::optional<bool>()> value,
                                               std::function<void()> onToggle, QWidget *parent)
    : QWidget(parent), value_(std::move(value)), onToggle_(std::move(onToggle)) {
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(ChoiceMarks::boxSize + 4, ChoiceMarks::boxSize + 4);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
}

void GlobalListSelectionBox::paintEvent(QPaintEvent *) {
    const ColorTheme &colors = currentColorTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(2, 2, ChoiceMarks::boxSize, ChoiceMarks::boxSize);
    ChoiceMarks::paintCheckbox(p, box, value_(), colors.checkboxUnselected(), colors.primary, false);
}

// Taken here, so that the row under it is not pressed.
void GlobalListSelectionBox::mousePressEvent(QMouseEvent *event) { event->accept(); }

void GlobalListSelectionBox::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onToggle_) onToggle_();
}

} // namespace palvik
