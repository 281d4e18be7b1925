// SettlementSectionWidget: the keyboard sale's amount to pay or to pay out, with the gross profit
// while it is displayed and the pre-paid amounts of the order; a click opens the exit menu,
// except while order lines are selected.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace palvik {

class SaleCubit;
struct SaleState;

// The hundredths of a percent as a percentage with two decimals and a point: 2550 is "25.50%".
QString settlementGrossProfitText(qint64 hundredthsOfPercent);

class SettlementSectionWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int sectionWidth = 330;
    static constexpr QRgb refundColor = 0xFFD5110F;
    static constexpr QRgb prePaidColor = 0xFFB06612;

    explicit SettlementSectionWidget(SaleCubit &sale, QWidget *parent = nullptr);

    QWidget *grossProfitBox() const { return grossProfitBox_; }
    QLabel *grossProfitPercentage() const { return percentage_; }
    QLabel *grossProfitAmount() const { return profit_; }
    QWidget *totalBox() const { return totalBox_; }
    QLabel *totalLabel() const { return totalLabel_; }
    QLabel *totalValue() const { return totalValue_; }
    QWidget *prePaidLines() const { return prePaidLines_; }
    QLabel *prePaidLabel() const { return prePaidLabel_; }
    QLabel *prePaidValue() const { return prePaidValue_; }
    QLabel *remainingLabel() const { return remainingLabel_; }
    QLabel *remainingValue() const { return remainingValue_; }
    // The total box's colour now: red below zero, muted while lines are selected, else the accent.
    QColor boxColor() const { return boxColor_; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void sync(const SaleState &state);

    QPointer<SaleCubit> sale_;
    QWidget *grossProfitBox_ = nullptr;
    QLabel *percentage_ = nullptr;
    QLabel *profit_ = nullptr;
    QWidget *totalBox_ = nullptr;
    QLabel *totalLabel_ = nullptr;
    QLabel *totalValue_ = nullptr;
    QWidget *prePaidLines_ = nullptr;
    QLabel *prePaidLabel_ = nullptr;
    QLabel *prePaidValue_ = nullptr;
    QLabel *remainingLabel_ = nullptr;
    QLabel *remainingValue_ = nullptr;
    QColor boxColor_;
    bool pressed_ = false;
};

} // namespace palvik
