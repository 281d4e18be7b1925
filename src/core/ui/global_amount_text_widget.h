// GlobalAmountTextWidget: the read-only text of an amount in hundredths as Price writes it,
// red when negative.
#pragma once

#include <QColor>
#include <QLabel>
#include <optional>

namespace palvik {

class GlobalAmountTextWidget : public QLabel {
    Q_OBJECT
public:
    explicit GlobalAmountTextWidget(qint64 amount, std::optional<QColor> color = {}, QWidget *parent = nullptr);

    qint64 amount() const { return amount_; }
    QColor textColor() const { return color_; }

private:
    qint64 amount_;
    QColor color_;
};

} // namespace palvik
