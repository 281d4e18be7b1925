// replacePicker: puts a store picker made anew into its slot in place of the old one, which goes;
// the focus moves over when the old one had it. The internal order screens remake a picker when
// what it lists changes.
#pragma once

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QWidget>

namespace palvik {

template <typename Picker> void replacePicker(QWidget *slotWidget, QPointer<Picker> &old, Picker *made) {
    const bool focused = old && (old->hasFocus() || old->isAncestorOf(QApplication::focusWidget()));
    if (old) {
        old->hide();
        old->deleteLater();
    }
    old = made;
    slotWidget->layout()->addWidget(made);
    if (focused) made->setFocus(Qt::OtherFocusReason);
}

} // namespace palvik
