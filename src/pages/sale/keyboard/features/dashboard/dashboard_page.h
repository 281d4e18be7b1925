// DashboardPage: the keyboard sale page's upper part, the order-handling tiles on the page
// background.
#pragma once

#include <QWidget>
#include <functional>

namespace palvik {

class DashboardPage : public QWidget {
    Q_OBJECT
public:
    // onMovePastTiles: where the focus goes on from the last tile.
    explicit DashboardPage(std::function<void()> onMovePastTiles, QWidget *parent = nullptr);

    // The first tile, or nullptr while no tile is shown.
    QWidget *firstTile() const;

private:
    QWidget *tiles_ = nullptr;
};

} // namespace palvik
