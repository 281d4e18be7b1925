// The product media gallery.
#include "features/products/widgets/product_media_gallery_widget.h"

#include "core/color_theme.h"
#include "core/ui/global_button_icon.h"
#include "core/ui/global_image_widget.h"
#include "core/ui/kit_animations.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t leftIcon = 0xE5CB;
constexpr char32_t rightIcon = 0xE5CC;

QString thumbnailUrlOf(const ProductMedia &media) {
    return media.thumbnailUrl.trimmed().isEmpty() ? media.mainUrl : media.thumbnailUrl;
}

// A thumbnail; framed in the highlight colour while its image is the current one.
class Thumbnail : public QAbstractButton {
public:
    explicit Thumbnail(const QString &url) {
        setFixedSize(ProductMediaGalleryWidget::thumbnailSize + 4, ProductMediaGalleryWidget::thumbnailSize + 4);
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(2, 2, 2, 2);
        auto *image = new GlobalImageWidget(url, ProductMediaGalleryWidget::thumbnailSize);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(image);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        if (!isChecked()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(currentColorTheme().primary, 2));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), GlobalImageWidget::radius, GlobalImageWidget::radius);
    }
};

QAbstractButton *navigationButton(GalleryNavigationAction action, std::function<void()> onPressed) {
    auto *button = new GlobalButtonIcon(
        {.icon = action == GalleryNavigationAction::previous ? leftIcon : rightIcon, .onPressed = std::move(onPressed)});
    button->setFixedSize(ProductMediaGalleryWidget::buttonSize, ProductMediaGalleryWidget::buttonSize);
    button->setToolTip(label(action));
    button->setObjectName(action == GalleryNavigationAction::previous ? QStringLiteral("galleryPrevious")
                                                                      : QStringLiteral("galleryNext"));
    return button;
}

} // namespace

QString label(GalleryNavigationAction action) {
    const AppLocalizations &t = AppLocalizations::current();
    return action == GalleryNavigationAction::previous ? t.previous() : t.next();
}

ProductMediaGalleryWidget::ProductMediaGalleryWidget(QList<ProductMedia> media, bool autofocus,
                                                     std::function<void()> onPreviousOnFirst, QWidget *parent)
    : QWidget(parent), media_(std::move(media)), autofocus_(autofocus),
      onPreviousOnFirst_(std::move(onPreviousOnFirst)) {
    setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    stage_ = new QHBoxLayout;
    stage_->setContentsMargins(0, 0, 0, 0);
    if (media_.size() >= 2) {
        previous_ = navigationButton(GalleryNavigationAction::previous, [this] { navigate(GalleryNavigationAction::previous); });
        next_ = navigationButton(GalleryNavigationAction::next, [this] { navigate(GalleryNavigationAction::next); });
    }
    if (previous_) stage_->addWidget(previous_, 0, Qt::AlignVCenter);
    stage_->addStretch(1);
    viewport_ = new QWidget;
    stage_->addWidget(viewport_, 0, Qt::AlignCenter);
    stage_->addStretch(1);
    slide_ = new KitAnimation(pageAnimationMs, [this](double t) { slide(t); }, this);
    if (next_) stage_->addWidget(next_, 0, Qt::AlignVCenter);
    column->addLayout(stage_, 1);

    auto *divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette line = divider->palette();
    line.setColor(QPalette::Window, currentColorTheme().outlineFaint);
    divider->setPalette(line);
    column->addWidget(divider);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    for (int i = 0; i < media_.size(); ++i) {
        auto *thumb = new Thumbnail(thumbnailUrlOf(media_[i]));
        thumb->setObjectName(QStringLiteral("galleryThumbnail"));
        connect(thumb, &QAbstractButton::clicked, this, [this, i] { goTo(i); });
        thumbnails_ << thumb;
        row->addWidget(thumb);
    }
    row->addStretch(1);
    column->addLayout(row);
    showCurrent();
}

void ProductMediaGalleryWidget::navigate(GalleryNavigationAction action) {
    if (media_.isEmpty()) return;
    const int last = int(media_.size()) - 1;
    if (action == GalleryNavigationAction::previous) {
        if (index_ == 0) {
            if (onPreviousOnFirst_) onPreviousOnFirst_();
            else goTo(last, -1);
        } else {
            goTo(index_ - 1, -1);
        }
    } else {
        goTo(index_ == last ? 0 : index_ + 1, 1);
    }
}

void ProductMediaGalleryWidget::goTo(int index) { goTo(index, index < index_ ? -1 : 1); }

void ProductMediaGalleryWidget::goTo(int index, int direction) {
    if (index < 0 || index >= media_.size()) return;
    const bool moved = index != index_;
    index_ = index;
    showCurrent(moved ? direction : 0);
}

bool ProductMediaGalleryWidget::isSliding() const { return slide_->isRunning(); }

void ProductMediaGalleryWidget::slide(double t) {
    const double eased = KitCurves::easeInOut(t);
    const int side = viewport_->width();
    if (image_) image_->move(int(direction_ * side * (1 - eased)), 0);
    if (leaving_) leaving_->move(int(-direction_ * side * eased), 0);
    if (t >= 1 && leaving_) {
        leaving_->hide();
        leaving_->deleteLater();
        leaving_ = nullptr;
    }
}

int ProductMediaGalleryWidget::imageSide() const {
    const int reserved = thumbnailSize + 40;
    const int byWidth = int(width() * 0.8);
    const int byHeight = std::clamp(int((height() - reserved) * 0.8), 40, 600);
    return std::max(40, std::min(byWidth, byHeight));
}

void ProductMediaGalleryWidget::showCurrent(int direction) {
    for (int i = 0; i < thumbnails_.size(); ++i) thumbnails_[i]->setChecked(i == index_);
    if (media_.isEmpty()) return;
    const int side = imageSide();
    // A new size or a step made while one slides: no slide, the old images go at once.
    if (side != shownSide_ || slide_->isRunning()) direction = 0;
    slide_->stop();
    if (leaving_) {
        leaving_->hide();
        leaving_->deleteLater();
    }
    leaving_ = image_;
    if (leaving_ && direction == 0) {
        leaving_->hide();
        leaving_->deleteLater();
        leaving_ = nullptr;
    }
    shownSide_ = side;
    viewport_->setFixedSize(side, side);
    image_ = new GlobalImageWidget(media_[index_].mainUrl, side, viewport_);
    image_->setObjectName(QStringLiteral("galleryImage"));
    image_->setProperty("mediaIndex", index_);
    image_->show();
    direction_ = direction;
    if (direction != 0) slide_->start();
    else image_->move(0, 0);
}

void ProductMediaGalleryWidget::keyPressEvent(QKeyEvent *event) {
    if (event->modifiers() & ~Qt::KeypadModifier) return QWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Left) {
        navigate(GalleryNavigationAction::previous);
        event->accept();
    } else if (event->key() == Qt::Key_Right) {
        navigate(GalleryNavigationAction::next);
        event->accept();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void ProductMediaGalleryWidget::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (imageSide() != shownSide_) showCurrent();
}

void ProductMediaGalleryWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (autofocus_) QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

} // namespace palvik
