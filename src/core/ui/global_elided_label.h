// GlobalElidedLabel: a plain-text label of at most a given number of lines whose last line ends
// in an ellipsis when the text goes on, laid out again at every width.
#pragma once

#include <QLabel>

namespace palvik {

class GlobalElidedLabel : public QLabel {
    Q_OBJECT
public:
    GlobalElidedLabel(QString text, int maxLines, QWidget *parent = nullptr);

    const QString &fullText() const { return full_; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString full_;
    int maxLines_;
};

} // namespace palvik
