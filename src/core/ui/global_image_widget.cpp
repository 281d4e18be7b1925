// The picture, its loading and its placeholders.
#include "core/ui/global_image_widget.h"

#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "http/platform_http_client.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

GlobalImagePlaceholderWidget::GlobalImagePlaceholderWidget(int width, int height, std::optional<QColor> color,
                                                           bool isError, QWidget *parent)
    : QWidget(parent), color_(color.value_or(currentColorTheme().mainText)), isError_(isError) {
    setFixedSize(width, height);
}

void GlobalImagePlaceholderWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const char32_t icon = isError_ ? Icons::imageNotSupported : Icons::image;
    p.setFont(iconFont(std::max(8, std::min(width(), height()) / 2)));
    p.setPen(color_);
    p.drawText(rect(), Qt::AlignCenter, QString::fromUcs4(&icon, 1));
}

GlobalImageWidget::GlobalImageWidget(const QString &url, int size, QWidget *parent)
    : QWidget(parent), size_(size) {
    setFixedSize(size, size);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    placeholder_ = new GlobalImagePlaceholderWidget(size, size);
    layout->addWidget(placeholder_);
    if (!url.isEmpty()) load(url);
}

QCoro::Task<QPixmap> loadPicture(QString url) {
    QPixmap picture;
    try {
        std::unique_ptr<PlatformReply> reply =
            PlatformHttpClient::shared()->start({.methodText = QStringLiteral("GET"), .url = QUrl(url)});
        const QByteArray body = co_await reply->readAll();
        if (reply->statusCode() >= 200 && reply->statusCode() < 300) picture.loadFromData(body);
    } catch (const std::exception &) {
        // The caller shows its fallback for a null picture.
    }
    co_return picture;
}

QCoro::Task<> GlobalImageWidget::load(QString url) {
    QPointer self(this);
    setState(State::loading);
    const QPixmap picture = co_await loadPicture(std::move(url));
    if (!self) co_return;
    if (picture.isNull()) {
        delete placeholder_;
        placeholder_ = new GlobalImagePlaceholderWidget(size_, size_, QColor(0xFFF78707), true);
        layout()->addWidget(placeholder_);
        setState(State::failed);
        co_return;
    }
    picture_ = picture;
    delete placeholder_;
    placeholder_ = nullptr;
    setState(State::loaded);
    update();
}

void GlobalImageWidget::setState(State state) {
    state_ = state;
    Q_EMIT stateChanged(state);
}

void GlobalImageWidget::paintEvent(QPaintEvent *) {
    if (picture_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), radius, radius);
    p.setClipPath(clip);
    // Covers the square, keeping the picture's proportions.
    const QPixmap scaled = picture_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}

} // namespace palvik
