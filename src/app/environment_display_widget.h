// EnvironmentDisplayWidget: the rounded label that names the backend environment of a device
// link ("Production", "Stage", "Developer", "Unknown"); nothing for an environment not shown.
#pragma once

#include "data/models/enums/tenant_enums.h"

#include <QList>
#include <QWidget>

class QLabel;

namespace palvik {

class EnvironmentDisplayWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 24;

    EnvironmentDisplayWidget(EnvironmentENUM environment, QList<EnvironmentENUM> shownFor,
                             QWidget *parent = nullptr);

    static QString textFor(EnvironmentENUM environment);
    // The theme's primary colour for production, orange for every other environment.
    static QColor colorFor(EnvironmentENUM environment);

    bool isShown() const { return label_ != nullptr; }
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EnvironmentENUM environment_;
    QLabel *label_ = nullptr;
};

} // namespace palvik
