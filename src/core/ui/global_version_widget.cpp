// The version and device-name views.
#include "core/ui/global_version_widget.h"

#include "core/color_theme.h"
#include "core/ui/kit_device_services.h"
#include "core/ui/rich_text_builder.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {
QLabel *selectableSmallText(const QString &text, const QColor &color) {
    QLabel *label = plainLabel(text, currentTextTheme().bodySmall.withColor(color));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

GlobalVersionWidget::GlobalVersionWidget(GlobalVersionArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    version_ = line(QStringLiteral("..."));
    column->addWidget(version_);
    read();
}

QLabel *GlobalVersionWidget::line(const QString &text) {
    QLabel *label = selectableSmallText(text, args_.color.value_or(currentColorTheme().mainText));
    if (args_.onTap) {
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
    }
    return label;
}

QCoro::Task<> GlobalVersionWidget::read() {
    QPointer self(this);
    KitDeviceServices *services = KitDeviceServices::current();
    if (!services) co_return;
    std::optional<ApplicationVersion> version;
    try {
        version = co_await services->applicationVersion();
    } catch (const std::exception &) {
        // Stays "...".
    }
    if (!self || !version) co_return;
    version_->setText(version->version + QStringLiteral(" build ") + version->buildNumber);
    const QString api = services->apiVersion();
    if (args_.showApiVersion && !api.isEmpty()) {
        api_ = line(QStringLiteral("API: ") + api);
        layout()->addWidget(api_);
    }
    Q_EMIT versionRead();
}

bool GlobalVersionWidget::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease && args_.onTap &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        args_.onTap();
    return QWidget::eventFilter(watched, event);
}

GlobalDeviceInfoWidget::GlobalDeviceInfoWidget(QWidget *parent) : QWidget(parent) {
    KitDeviceServices *services = KitDeviceServices::current();
    const QString name = services ? services->deviceName().value_or(QString()) : QString();
    name_ = selectableSmallText(name, currentColorTheme().mainText);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(name_);
}

} // namespace palvik
