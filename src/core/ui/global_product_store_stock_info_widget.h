// GlobalProductStoreStockInfoWidget: four boxes with a product's stock in the store (in stock,
// reserved, available, in order), in whole pieces.
#pragma once

#include <QWidget>
#include <array>

namespace palvik {

class GlobalKeyValueWidget;

class GlobalProductStoreStockInfoWidget : public QWidget {
    Q_OBJECT
public:
    // Quantities in hundredths of a piece; compact takes the smaller title style.
    GlobalProductStoreStockInfoWidget(qint64 inStock, qint64 reserved, qint64 inOrder, bool compact = false,
                                      QWidget *parent = nullptr);

    // In stock, reserved, available and in order in whole pieces (cut toward zero); available is
    // the difference in hundredths, so the figures need not add up.
    static std::array<qint64, 4> wholePieces(qint64 inStock, qint64 reserved, qint64 inOrder);
    const std::array<GlobalKeyValueWidget *, 4> &lines() const { return lines_; }

private:
    std::array<GlobalKeyValueWidget *, 4> lines_{};
};

} // namespace palvik
