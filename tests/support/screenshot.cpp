// The screenshot helper, named after the running GoogleTest test.
#include "support/screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace palvik::test {

QString saveScreenshot(QWidget *widget, const QString &name) {
    const QString dir = qEnvironmentVariable("SCREENSHOT_DIR");
    if (dir.isEmpty() || !widget) return {};
    QString file = name;
    if (file.isEmpty()) {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        file = info ? QStringLiteral("%1.%2").arg(QString::fromUtf8(info->test_suite_name()),
                                                  QString::fromUtf8(info->name()))
                    : QStringLiteral("screenshot");
        file.replace(u'/', u'_');
    }
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(file + QStringLiteral(".png"));
    widget->window()->grab().save(path);
    return path;
}

} // namespace palvik::test
