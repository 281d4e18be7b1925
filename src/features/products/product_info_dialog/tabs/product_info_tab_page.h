// ProductInfoTabPage: what the pages of the product information dialog share: the dialog's state
// holder, the way back to the tab bar and the step into the page from the bar.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace palvik {

class ProductInfoCubit;

class ProductInfoTabPage : public QWidget {
    Q_OBJECT
public:
    ProductInfoTabPage(ProductInfoCubit *cubit, std::function<void()> onRefocusTabBar, QWidget *parent = nullptr)
        : QWidget(parent), cubit_(cubit), onRefocusTabBar_(std::move(onRefocusTabBar)) {}

    // Moves the focus into the page (Arrow Right on the tab bar); false when nothing in it takes
    // the focus, which then stays on the bar.
    virtual bool enterFocus() { return false; }

protected:
    void refocusTabBar() const {
        if (!onRefocusTabBar_) return;
        const auto back = onRefocusTabBar_; // the page may go with the refocus
        back();
    }

    ProductInfoCubit *cubit_;
    std::function<void()> onRefocusTabBar_;
};

// Plain text, selectable by the mouse when asked.
QLabel *productInfoText(const QString &text, bool selectable = false);
// The text centred in a box of that height (the space given when none).
QWidget *productInfoCentredText(const QString &text, std::optional<int> height = std::nullopt);
// A table cell's text with 8 of inner spacing left and right.
QWidget *productInfoTextCell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                             bool selectable = false);
// A scrolling column with shadows: a gap of 20, the parts, 20 at the end.
QWidget *productInfoScrollColumn(const QList<QWidget *> &parts, int sideMargin = 0);

} // namespace palvik
