// A panel of widgets pushed as a route onto the shared window, its own focus area, for the
// field and list tests.
#pragma once

#include "core/focus/focus_search.h"
#include "core/ui/route_host.h"
#include "l10n/localization_scope.h"
#include "ui_fixture.h"

#include <QPointer>
#include <QVBoxLayout>

namespace palvik::test {

// A kit test with the English catalogue.
class EnglishUiTest : public UiTest {
protected:
    LocalizationScope english{Locale(QStringLiteral("en"))};
};

inline QWidget *pushPanel(RootWindow &root, QList<QWidget *> widgets, int width = 520) {
    auto *panel = new QWidget;
    panel->setAutoFillBackground(true);
    setFocusArea(panel);
    auto *column = new QVBoxLayout(panel);
    for (QWidget *w : widgets) column->addWidget(w);
    column->addStretch();
    panel->setFixedWidth(width);
    root.host->push(panel, {.barrierDismissible = false});
    settle();
    return panel;
}

// Takes every pushed panel off again.
inline void popPanels(RootWindow &root) {
    for (Route *route : root.host->routes()) delete route;
    settle();
}

} // namespace palvik::test
