// SaleAppNavBarWidget: the keyboard sale page's bottom bar of tabs, with the till status dot on
// the till tab. SaleNavBarTabENUM: its tabs.
#pragma once

#include "data/models/enums/screens_enums.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class BottomNavBarTabWidget;
class TillCubit;

enum class SaleNavBarTabENUM { sale, parked, confirmed, settled, till, more, returnExchange };

// The till dot's colour for a till status, none while there is no till data.
QColor tillStatusDotColor(std::optional<TillStatusENUM> status);

class SaleAppNavBarWidget : public QWidget {
    Q_OBJECT
public:
    // till: whose cash report status the dot follows (none: always red).
    SaleAppNavBarWidget(std::function<void(SaleNavBarTabENUM)> onTab, std::function<void()> onArrowUp,
                        TillCubit *till, QWidget *parent = nullptr);

    // The focus back to the tab that had it last in the bar (at first the sale tab).
    void requestFocus();
    BottomNavBarTabWidget *tab(SaleNavBarTabENUM value) const;
    QWidget *tillDot() const { return tillDot_; }
    QColor tillDotColor() const { return dotColor_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followTill();

    QList<QPair<SaleNavBarTabENUM, BottomNavBarTabWidget *>> tabs_;
    QPointer<BottomNavBarTabWidget> lastFocused_;
    QPointer<TillCubit> till_;
    QWidget *tillDot_ = nullptr;
    QColor dotColor_;
};

} // namespace palvik
