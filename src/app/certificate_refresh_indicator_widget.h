// CertificateRefreshIndicatorWidget: a notice pinned across the top of the window while the
// trusted root certificates are being refreshed; it never takes pointer input.
#pragma once

#include <QWidget>

namespace palvik {

class CertificateRefreshIndicatorWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int topMargin = 12;

    // Floats over host, at the top and centred; follows the certificate warm-up's count.
    explicit CertificateRefreshIndicatorWidget(QWidget *host);

    // The card shown while a refresh is under way.
    QWidget *card() const { return card_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update(int inProgress);
    void place();

    QWidget *card_;
};

} // namespace palvik
