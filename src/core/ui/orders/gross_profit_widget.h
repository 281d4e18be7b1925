// GrossProfitWidget: a chip with a gross profit amount and its percentage, and the cost under
// them when one is given; red for a loss, neutral for none, green for a profit.
#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

class QLabel;

namespace palvik {

class GrossProfitWidget : public QWidget {
    Q_OBJECT
public:
    // Amounts in hundredths, the percentage in hundredths of a percent.
    GrossProfitWidget(qint64 amount, qint64 percentage, std::optional<qint64> cost = {},
                      std::optional<int> width = {}, QWidget *parent = nullptr);

    struct Colors {
        QColor text;
        QColor background;
        bool operator==(const Colors &) const = default;
    };
    static Colors colorsFor(qint64 amount);

    // "1 250,00 (25%)".
    QLabel *amountLabel() const { return amount_; }
    // "Cost 3 750,00"; null without a cost.
    QLabel *costLabel() const { return cost_; }

private:
    QLabel *amount_;
    QLabel *cost_ = nullptr;
};

} // namespace palvik
