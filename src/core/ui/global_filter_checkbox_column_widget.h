// GlobalFilterCheckboxColumnWidget: a titled column of checkboxes inside a filter panel; the
// fields inside show no enabled border.
#pragma once

#include <QList>
#include <QWidget>
#include <optional>

class QLabel;

namespace palvik {

class GlobalFilterCheckboxColumnWidget : public QWidget {
    Q_OBJECT
public:
    // Takes the children.
    GlobalFilterCheckboxColumnWidget(const QString &title, std::optional<int> gap,
                                     const QList<QWidget *> &children, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return title_; }

private:
    QLabel *title_;
};

} // namespace palvik
