// chooseDropDownRow: opens a drop-down's menu and clicks the row with this text, as a user
// would; false when the drop-down is not there or has no such row.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

namespace palvik::test {

inline bool chooseDropDownRow(GlobalDropDownButtonCore *drop, const QString &text) {
    const auto runQueued = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    };
    if (!drop) return false;
    drop->openMenu();
    runQueued();
    if (!drop->menu()) return false;
    for (QLabel *label : drop->menu()->findChildren<QLabel *>(QStringLiteral("dropdownRowText")))
        if (label->text() == text) {
            QTest::mouseClick(label->parentWidget(), Qt::LeftButton);
            runQueued();
            return true;
        }
    return false;
}

} // namespace palvik::test
