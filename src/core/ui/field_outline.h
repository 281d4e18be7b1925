// FieldOutline: the line drawn round a text field's box.
#pragma once

#include <QColor>

namespace palvik {

struct FieldOutline {
    QColor color;
    int width = 1;
    int radius = 4;
    bool operator==(const FieldOutline &) const = default;
};

} // namespace palvik
