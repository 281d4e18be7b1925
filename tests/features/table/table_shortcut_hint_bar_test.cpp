// The table shortcut hint bar: placed along the bottom edge of the window over its routes,
// following the window's size, letting clicks through, and showing nothing without a focused row.
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/route_host.h"
#include "core/ui/table/table_shortcut_hint_bar.h"
#include "l10n/localization_scope.h"
#include "shortcuts.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace palvik;

namespace {

TEST(TableShortcutHintBarTest, LiesAlongTheBottomEdgeFollowsTheWindowAndLetsClicksThrough) {
    LocalizationScope english{Locale("en")};
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *host = new RouteHost(&window);
    layout->addWidget(host);
    auto *page = new QWidget;
    host->setPage(page);
    auto *button = new QPushButton(QStringLiteral("Under the bar"), page);
    window.resize(800, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QPointer<TableShortcutHintBar> bar = TableShortcutHintBar::insert(
        button, {GlobalShortcutHintTextWidget::destructive(QStringLiteral("Remove product")),
                 GlobalShortcutHintTextWidget::custom(ShortcutConfig{Qt::Key_P, true},
                                                      QStringLiteral("Change cost price"))});
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->parentWidget(), host);
    const int height = TableShortcutHintBar::barHeight + 2 * TableShortcutHintBar::margin;
    EXPECT_EQ(bar->geometry(), QRect(0, host->height() - height, host->width(), height));
    EXPECT_EQ(bar->bar()->height(), TableShortcutHintBar::barHeight);
    ASSERT_EQ(bar->hints().size(), 2);
    EXPECT_EQ(bar->hints()[0]->description(), "Remove product");
    EXPECT_EQ(bar->hints()[1]->x() - bar->hints()[0]->geometry().right() - 1, TableShortcutHintBar::hintSpacing);

    window.resize(1000, 600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->width() == host->width(); }, 2000));
    EXPECT_EQ(bar->geometry().bottom(), host->height() - 1);

    // What lies under the bar is what a click finds there.
    button->move(TableShortcutHintBar::margin + 10, host->height() - height + TableShortcutHintBar::margin + 5);
    const QPoint under = button->mapTo(host, button->rect().center());
    ASSERT_TRUE(bar->geometry().contains(under));
    EXPECT_EQ(host->childAt(under), button);

    bar->setHintsShown(false);
    EXPECT_FALSE(bar->bar()->isVisible());
    bar->setHintsShown(true);
    EXPECT_TRUE(bar->bar()->isVisible());
    delete bar;
}

} // namespace
