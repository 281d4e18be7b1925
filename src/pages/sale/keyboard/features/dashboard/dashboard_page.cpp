// DashboardPage.
#include "pages/sale/keyboard/features/dashboard/dashboard_page.h"

#include "app/app_view_registry.h"
#include "core/color_theme.h"
#include "core/focus/focus_search.h"
#include "core/keys/key_router.h"
#include "l10n/app_localizations.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace palvik {

DashboardPage::DashboardPage(std::function<void()> onMovePastTiles, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DashboardPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, currentColorTheme().pageBackground);
    setPalette(pal);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 0);
    // The keyboard tiles belong to the order handling area, registered by that name.
    tiles_ = AppViewRegistry::instance().buildPage(QStringLiteral("OrderHandlingTilesWidget"),
                                                   AppLocalizations::current().orderHandling(), this);
    tiles_->setParent(this);
    layout->addWidget(tiles_, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch(1);
    // Down (or on past the last tile) leaves the tiles for the tab bar.
    KeyRouter::instance().setKeyHandler(this, [onMovePastTiles](QKeyEvent *event) {
        const KeyCombination key = KeyCombination::of(*event);
        if (key.modifiers != Qt::NoModifier || key.key != Qt::Key_Down) return KeyResult::ignored;
        if (event->type() == QEvent::KeyPress && onMovePastTiles) onMovePastTiles();
        return KeyResult::handled;
    });
}

QWidget *DashboardPage::firstTile() const {
    const QList<QWidget *> stops = focusStops(tiles_);
    return stops.isEmpty() ? nullptr : stops.first();
}

} // namespace palvik
