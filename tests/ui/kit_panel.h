// KitPanelTest: kit blocks stacked in a column, pushed as a route of the shared window, with
// the English texts; banners are cleared after each test.
#pragma once

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/ui/route_host.h"
#include "l10n/localization_scope.h"
#include "ui_fixture.h"

#include <QPointer>
#include <QVBoxLayout>

namespace palvik::test {

// The theme reader points at the classic theme for the scope's lifetime.
struct ClassicTheme {
    ClassicTheme() {
        setColorThemeReader([]() -> const ColorTheme & { return ColorTheme::of(RetailThemeSetting::quelanClassic); });
    }
    ~ClassicTheme() { setColorThemeReader({}); }
};

class KitPanelTest : public UiTest {
protected:
    QWidget *show(const QList<QWidget *> &widgets, int width = 480) {
        panel = new QWidget;
        panel->setAutoFillBackground(true);
        auto *column = new QVBoxLayout(panel);
        for (QWidget *w : widgets)
            column->addWidget(w, 0, alignment);
        column->addStretch();
        panel->setFixedWidth(width);
        root.host->push(panel, {.barrierDismissible = false});
        settle();
        return panel;
    }

    void TearDown() override {
        GlobalBanner::clearBanner();
        UiTest::TearDown();
    }

    LocalizationScope english{Locale(QStringLiteral("en"))};
    Qt::Alignment alignment;
    QPointer<QWidget> panel;
};

} // namespace palvik::test
