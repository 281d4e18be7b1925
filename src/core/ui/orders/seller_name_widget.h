// SellerNameWidget: "Seller:" (or "Settled by:") and the seller's name in semi-bold, as order
// lines and settlements show who sold or settled them.
#pragma once

#include <QWidget>

class QLabel;

namespace palvik {

class SellerNameWidget : public QWidget {
    Q_OBJECT
public:
    explicit SellerNameWidget(const QString &name, bool settled = false, QWidget *parent = nullptr);
    // The line as the user reads it.
    QString text() const;

private:
    QLabel *label_;
};

} // namespace palvik
