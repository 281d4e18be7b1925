// The till status as the till screens show it: its word and its coloured dot.
#pragma once

#include "data/models/enums/screens_enums.h"

#include <QColor>
#include <QString>

class QWidget;

namespace palvik {

// "Open", "Closed", "Closed, not counted", or the unknown word.
QString tillStatusText(TillStatusENUM status);
// Green when open, orange when closed not counted, red when closed; other: the colour given.
QColor tillStatusDotColor(TillStatusENUM status, const QColor &other);
// A filled dot of that colour before the text.
QWidget *tillStatusDotLabel(const QColor &dot, const QString &text);

} // namespace palvik
