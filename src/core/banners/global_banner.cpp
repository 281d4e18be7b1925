// The banner service and the banner view.
#include "core/banners/global_banner.h"

#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/theme/theme_widgets.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int progressExtraMs = 300;
constexpr int frameMs = 16;
constexpr int cornerRadius = 6;
constexpr int bannerIconSize = 22;
constexpr int copyConfirmMs = 1500;

// Goes with its window, so that a later main window binds the banners afresh.
QPointer<GlobalBanner> &bannerInstance() {
    static QPointer<GlobalBanner> instance;
    return instance;
}

QColor kindColor(BannerType type) {
    switch (type) {
    case BannerType::error: return QColor::fromRgb(0xC20A0A);
    case BannerType::warning: return QColor::fromRgb(0x8F6600);
    case BannerType::info: return QColor::fromRgb(0x001B9F);
    case BannerType::success: return QColor::fromRgb(0x066F2C);
    }
    return Qt::black;
}

char32_t kindIcon(BannerType type) {
    switch (type) {
    case BannerType::error: return Icons::errorOutline;
    case BannerType::warning:
    case BannerType::info: return Icons::infoOutline;
    case BannerType::success: return Icons::checkCircleOutline;
    }
    return Icons::infoOutline;
}

// A round icon button that never takes focus.
class IconButton : public QAbstractButton {
public:
    IconButton(char32_t symbol, const QColor &color, QWidget *parent) : QAbstractButton(parent), color_(color) {
        setSymbol(symbol);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(bannerIconSize + 4, bannerIconSize + 4);
    }
    void setSymbol(char32_t symbol) {
        setText(iconText(symbol));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || isDown()) {
            QColor hover = color_;
            hover.setAlphaF(isDown() ? 0.2f : 0.1f);
            p.setPen(Qt::NoPen);
            p.setBrush(hover);
            p.drawEllipse(rect());
        }
        p.setFont(iconFont(bannerIconSize - 2));
        p.setPen(color_);
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    QColor color_;
};

// Copies a text to the clipboard and shows a check mark for a moment to confirm.
class CopyIconButton : public IconButton {
public:
    CopyIconButton(QString text, const QColor &color, QWidget *parent)
        : IconButton(Icons::contentCopy, color, parent), copied_(std::move(text)) {
        setToolTip(QString());
        connect(this, &QAbstractButton::clicked, this, [this] {
            QGuiApplication::clipboard()->setText(copied_);
            setSymbol(Icons::check);
            confirm_.start(copyConfirmMs, [this] { setSymbol(Icons::contentCopy); });
        });
    }

private:
    QString copied_;
    Timer confirm_;
};

} // namespace

int bannerDisplayMilliseconds(BannerType type) {
    switch (type) {
    case BannerType::error:
    case BannerType::warning: return 10000;
    case BannerType::info: return 5000;
    case BannerType::success: return 3000;
    }
    return 5000;
}

// ---- ProgressLineWidget ----

ProgressLineWidget::ProgressLineWidget(const QColor &color, qint64 durationMs, std::function<void()> onDone,
                                       QWidget *parent)
    : QWidget(parent), color_(color), durationMs_(durationMs),
      startUs_(TimeSource::current().nowMicrosecondsSinceEpoch()), onDone_(std::move(onDone)) {
    setFixedHeight(4);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    frame_.startRepeating(frameMs, [this] { update(); });
    done_.start(durationMs_, [this] {
        frame_.stop();
        update();
        // The callback may delete this line with its banner.
        auto done = std::move(onDone_);
        if (done) done();
    });
}

double ProgressLineWidget::value() const {
    if (durationMs_ <= 0) return 1.0;
    const qint64 elapsedUs = TimeSource::current().nowMicrosecondsSinceEpoch() - startUs_;
    return std::clamp(double(elapsedUs) / (double(durationMs_) * 1000.0), 0.0, 1.0);
}

void ProgressLineWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Keep inside the banner's rounded bottom corners.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, -cornerRadius, width(), height() + cornerRadius), cornerRadius, cornerRadius);
    p.setClipPath(clip);
    p.fillRect(QRectF(0, 0, width() * (1.0 - value()), height()), color_);
}

// ---- BannerWidget ----

BannerWidget::BannerWidget(BannerType type, const QString &text, std::optional<int> overrideSeconds,
                           std::function<void()> onDismiss, QWidget *parent)
    : QWidget(parent), type_(type) {
    const ColorTheme &colors = currentColorTheme();
    const TextTheme textTheme = getTextTheme(colors, TextStyle{}, colors.setting);
    const QColor color = kindColor(type);

    setObjectName(QStringLiteral("globalBanner"));
    setFocusPolicy(Qt::NoFocus);
    setFixedWidth(bannerWidth);
    setAttribute(Qt::WA_StyledBackground, false);

    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(36);
    shadow->setOffset(0, 8);
    shadow->setColor(QColor(0, 0, 0, 90));
    setGraphicsEffect(shadow);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(20, 12, 12, 12);
    row->setSpacing(0);
    column->addLayout(row);

    auto *icon = new QLabel(this);
    setIcon(icon, kindIcon(type), bannerIconSize, color);
    icon->setFocusPolicy(Qt::NoFocus);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addSpacing(16);

    if (type == BannerType::error || type == BannerType::warning) {
        copyButton_ = new CopyIconButton(text, color, this);
        row->addWidget(copyButton_, 0, Qt::AlignVCenter);
        row->addSpacing(16);
    }

    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    text_->setText(text);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setFocusPolicy(Qt::NoFocus); // selecting with the mouse must not steal focus
    text_->setFont(textTheme.bodyMedium.withWeight(500).toFont());
    QPalette textPalette = text_->palette();
    textPalette.setColor(QPalette::WindowText, colors.onSurface);
    textPalette.setColor(QPalette::Text, colors.onSurface);
    text_->setPalette(textPalette);
    text_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(text_, 1, Qt::AlignVCenter);

    closeButton_ = new IconButton(Icons::close, colors.scrollbar, this);
    row->addWidget(closeButton_, 0, Qt::AlignVCenter);

    const qint64 seconds = overrideSeconds ? *overrideSeconds : bannerDisplayMilliseconds(type) / 1000;
    progress_ = new ProgressLineWidget(color, seconds * 1000 + progressExtraMs, onDismiss, this);
    column->addWidget(progress_);

    connect(closeButton_, &QAbstractButton::clicked, this, [onDismiss] {
        if (onDismiss) onDismiss();
    });

    QPalette background = palette();
    background.setColor(QPalette::Window, colors.isClassic() ? colors.primaryDark : QColor(Qt::white));
    setPalette(background);
}

QString BannerWidget::text() const { return text_->text(); }

void BannerWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::Window));
    p.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
}

void BannerWidget::stop() { progress_->stop(); }

void ProgressLineWidget::stop() {
    frame_.stop();
    done_.stop();
    onDone_ = nullptr;
}

// ---- GlobalBanner ----

GlobalBanner::GlobalBanner(QWidget *host) : QObject(host), host_(host) { host->installEventFilter(this); }

void GlobalBanner::init(QWidget *window) {
    if (bannerInstance()) return;
    bannerInstance() = new GlobalBanner(window);
}

GlobalBanner &GlobalBanner::instance() {
    GlobalBanner *instance = bannerInstance();
    if (!instance) throw AppException(QStringLiteral("StateError"), QStringLiteral("GlobalBanner is not initialised"));
    return *instance;
}

void GlobalBanner::showErrorBanner(const QString &text) { instance().show(BannerType::error, text, {}, {}, {}); }

void GlobalBanner::showErrorBannerIfBound(const QString &text) {
    if (GlobalBanner *banners = bannerInstance()) banners->show(BannerType::error, text, {}, {}, {});
}

void GlobalBanner::showSuccessBanner(const QString &text) { instance().show(BannerType::success, text, {}, {}, {}); }

void GlobalBanner::showInfoBanner(const QString &text, std::optional<int> overrideDurationSeconds) {
    instance().show(BannerType::info, text, overrideDurationSeconds, {}, {});
}

void GlobalBanner::showWarningBanner(const QString &text, std::optional<int> overrideDurationSeconds,
                                     std::function<void()> onDismiss, std::optional<QString> key) {
    instance().show(BannerType::warning, text, overrideDurationSeconds, std::move(onDismiss), std::move(key));
}

void GlobalBanner::clearBanner() {
    if (GlobalBanner *instance = bannerInstance()) instance->clear();
}

bool GlobalBanner::isShowingOverlayWithKey(const QString &key) {
    GlobalBanner *instance = bannerInstance();
    return instance && instance->lastKey_ == key;
}

void GlobalBanner::show(BannerType type, const QString &text, std::optional<int> overrideSeconds,
                        std::function<void()> onDismiss, std::optional<QString> key) {
    clear();
    if (!host_) return;
    // A dismiss by time or by the close button clears first, then tells the caller.
    QPointer<GlobalBanner> self(this);
    auto dismiss = [self, onDismiss = std::move(onDismiss)] {
        if (self) self->clear();
        if (onDismiss) onDismiss();
    };
    banner_ = new BannerWidget(type, text, overrideSeconds, std::move(dismiss), host_);
    lastKey_ = std::move(key);
    place();
    banner_->show();
    banner_->raise();
}

void GlobalBanner::clear() {
    if (!host_ || !banner_) return;
    BannerWidget *banner = banner_;
    banner_ = nullptr;
    banner->stop();
    banner->hide();
    banner->deleteLater();
}

void GlobalBanner::place() {
    if (!host_ || !banner_) return;
    const int width = BannerWidget::bannerWidth;
    const int height = banner_->hasHeightForWidth() ? banner_->heightForWidth(width) : banner_->sizeHint().height();
    banner_->setGeometry((host_->width() - width) / 2, host_->height() - BannerWidget::bottomGap - height, width,
                         height);
}

bool GlobalBanner::eventFilter(QObject *watched, QEvent *event) {
    if (watched == host_ && banner_) {
        switch (event->type()) {
        case QEvent::Resize: place(); break;
        // Layers added later (dialogs, overlays) must stay under the banner.
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
            if (static_cast<QChildEvent *>(event)->child() != banner_) banner_->raise();
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace palvik
