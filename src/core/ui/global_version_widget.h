// GlobalVersionWidget: the application's version and build number ("..." until read), and the
// stored API version below it when asked for and known. GlobalDeviceInfoWidget: the device's
// name as the backend knows it.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

struct GlobalVersionArgs {
    // The on-background colour when none.
    std::optional<QColor> color;
    std::function<void()> onTap;
    bool showApiVersion = false;
};

class GlobalVersionWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalVersionWidget(GlobalVersionArgs args = {}, QWidget *parent = nullptr);
    QLabel *versionLabel() const { return version_; }
    // nullptr when no API line is shown.
    QLabel *apiLabel() const { return api_; }

Q_SIGNALS:
    void versionRead();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<> read();
    QLabel *line(const QString &text);

    GlobalVersionArgs args_;
    QLabel *version_;
    QLabel *api_ = nullptr;
};

class GlobalDeviceInfoWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalDeviceInfoWidget(QWidget *parent = nullptr);
    QLabel *nameLabel() const { return name_; }

private:
    QLabel *name_;
};

} // namespace palvik
