// GlobalOnOrderChipWidget: "<n>x on order" beside a product row: the whole units of the product
// already on the order being filled; hidden below one.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class QLabel;

namespace palvik {

class GlobalOnOrderChipWidget final : public QWidget {
    Q_OBJECT
public:
    // wholeUnits is read on every refresh; the owner calls refresh when its order changes.
    GlobalOnOrderChipWidget(std::function<qint64()> wholeUnits, QColor background, QColor foreground,
                            QWidget *parent = nullptr);
    void refresh();
    QString countText() const;

private:
    std::function<qint64()> wholeUnits_;
    QLabel *count_ = nullptr;
};

} // namespace palvik
