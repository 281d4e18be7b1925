// ProductMediaGalleryWidget: a product's images, the current one large with previous and next
// buttons (from two images on) and a row of thumbnails with the current one framed; Left and
// Right (repeats too) go back and on while it has the focus, wrapping at the ends. A step slides
// the new image in over 300 ms.
#pragma once

#include "data/models/product/product_media.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QVBoxLayout;

namespace palvik {

class KitAnimation;

enum class GalleryNavigationAction { previous, next };
QString label(GalleryNavigationAction action);

class ProductMediaGalleryWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int thumbnailSize = 65;
    static constexpr int buttonSize = 56;
    static constexpr int pageAnimationMs = 300;

    // onPreviousOnFirst: called for "previous" on the first image instead of going to the last.
    ProductMediaGalleryWidget(QList<ProductMedia> media, bool autofocus = false,
                              std::function<void()> onPreviousOnFirst = {}, QWidget *parent = nullptr);

    int currentIndex() const { return index_; }
    void navigate(GalleryNavigationAction action);
    void goTo(int index);

    // Null with fewer than two images.
    QAbstractButton *previousButton() const { return previous_; }
    QAbstractButton *nextButton() const { return next_; }
    const QList<QAbstractButton *> &thumbnails() const { return thumbnails_; }
    QWidget *currentImage() const { return image_; }
    // True while the image of the last step slides in.
    bool isSliding() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // direction: 1 when the new image comes from the right, -1 from the left, 0 at once.
    void showCurrent(int direction = 0);
    void goTo(int index, int direction);
    void slide(double t);
    int imageSide() const;

    QList<ProductMedia> media_;
    bool autofocus_;
    std::function<void()> onPreviousOnFirst_;
    int index_ = 0;
    int shownSide_ = 0;
    QHBoxLayout *stage_ = nullptr;
    // Holds the image, and while a step slides also the one leaving.
    QWidget *viewport_ = nullptr;
    QWidget *image_ = nullptr;
    QPointer<QWidget> leaving_;
    int direction_ = 0;
    KitAnimation *slide_ = nullptr;
    QAbstractButton *previous_ = nullptr;
    QAbstractButton *next_ = nullptr;
    QList<QAbstractButton *> thumbnails_;
};

} // namespace palvik
