// The radio row's look: the surface colour, square corners and the radio mark.
#include "core/ui/global_radio_list_tile_widget.h"

#include "core/color_theme.h"

namespace palvik {

GlobalRadioListTileBase::GlobalRadioListTileBase(QWidget *title, bool dense, bool autofocus, QWidget *parent)
    : GlobalChoiceRow(title, dense, currentColorTheme().surface, 0, true, parent) {
    setObjectName(QStringLiteral("globalRadioListTile"));
    setAutofocus(autofocus);
}

void GlobalRadioListTileBase::paintMark(QPainter &painter, const QRectF &box) {
    ChoiceMarks::paintRadio(painter, box, isSelected(), titleColor(), currentColorTheme().outlineButtonForeground());
}

} // namespace palvik
