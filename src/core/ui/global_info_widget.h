// GlobalInfoWidget: a large centred notice, an icon of 48 above a large title.
#pragma once

#include "data/models/enums/screens_enums.h"

#include <QWidget>

class QLabel;

namespace palvik {

class GlobalInfoWidget : public QWidget {
    Q_OBJECT
public:
    GlobalInfoWidget(GlobalInfoWidgetTypeENUM type, const QString &text, QWidget *parent = nullptr);
};

// A label drawing one icon of the icon font, centred.
QLabel *iconLabel(char32_t symbol, double size, const QColor &color);

} // namespace palvik
