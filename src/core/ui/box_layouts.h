// A column or a row laid on a widget with no margins of its own, as most composed widgets want.
#pragma once

#include <QBoxLayout>
#include <QWidget>

namespace palvik {

inline QVBoxLayout *zeroMarginColumn(QWidget *of, int spacing = 0) {
    auto *layout = new QVBoxLayout(of);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

inline QHBoxLayout *zeroMarginRow(QWidget *of, int spacing = 0) {
    auto *layout = new QHBoxLayout(of);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace palvik
