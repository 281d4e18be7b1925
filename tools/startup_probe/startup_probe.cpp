// The start-up probe: an application event filter on paint events.
#include "startup_probe.h"

#include <QApplication>
#include <QFile>
#include <QMetaObject>
#include <QWidget>
#include <cstdio>
#include <cstring>

namespace palvik::probe {

namespace {

class PaintWatcher final : public QObject {
public:
    PaintWatcher(QStringList screens, QObject *parent) : QObject(parent), screens_(std::move(screens)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (done_ || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        const QString screen = screenOf(static_cast<QWidget *>(watched));
        if (screen.isEmpty()) return false;
        done_ = true;
        // Queued, so it runs once this paint and the flush of the window are over.
        QMetaObject::invokeMethod(
            this,
            [screen] {
                std::printf("startup-probe screen=%s rss_kb=%lld\n", qPrintable(screen),
                            static_cast<long long>(residentMemoryKb()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QString screenOf(const QWidget *widget) const {
        for (const QWidget *w = widget; w; w = w->parentWidget())
            if (screens_.contains(w->objectName())) return w->objectName();
        return {};
    }

    QStringList screens_;
    bool done_ = false;
};

} // namespace

std::optional<QStringList> requestedScreens(int argc, char **argv, const QStringList &defaults) {
    static constexpr char flag[] = "--startup-probe";
    static constexpr size_t flagLength = sizeof(flag) - 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0) return defaults;
        if (std::strncmp(argv[i], flag, flagLength) == 0 && argv[i][flagLength] == '=')
            return QString::fromLocal8Bit(argv[i] + flagLength + 1).split(u',', Qt::SkipEmptyParts);
    }
    return std::nullopt;
}

qint64 residentMemoryKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (!line.startsWith("VmRSS:")) continue;
        // "VmRSS:     123456 kB"
        bool ok = false;
        const qint64 kb = line.mid(6).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? kb : -1;
    }
    return -1;
}

void install(QStringList screens) {
    qApp->installEventFilter(new PaintWatcher(std::move(screens), qApp));
}

} // namespace palvik::probe
