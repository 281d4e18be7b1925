// OrderTableHeaderWidget: the header of the keyboard sale's order table, with the three-state
// box that selects or unselects all lines and the gross profit column titles while shown.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace palvik {

class GlobalTableHeaderWidget;
class SaleCubit;

class OrderTableHeaderWidget final : public QWidget {
    Q_OBJECT
public:
    explicit OrderTableHeaderWidget(SaleCubit &sale, QWidget *parent = nullptr);

    // The titles of the columns, left to right (empty where a column has none).
    QStringList titles() const;

private:
    void rebuild();

    QPointer<SaleCubit> sale_;
    GlobalTableHeaderWidget *header_ = nullptr;
    bool shownGrossProfit_ = false;
};

} // namespace palvik
