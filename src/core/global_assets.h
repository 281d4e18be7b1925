// GlobalAssets: the paths of the client's images, animations and vector graphics, as stored in
// the application's resources (prefix ":/"), and the login screen's fallback pictures.
#pragma once

#include <QString>
#include <QStringList>

namespace palvik::GlobalAssets {

struct AnimationAssets {
    QString impatientBird, checkmark, hourglass, phoneNotification;
    // The login mascot.
    QString tumbikUsername, tumbikPassword, tumbikWatch, tumbikKnocking;
    QString shapes;
};

struct ImageAssets {
    QString womanInMessyStore, fancyAppleishStore, modernAppleishStoreSeaview, woodenStoreAlternate, woodenStore;
    QString onboardingBackground;
    QString classicThemeDialogPicture;
    QStringList loginBackgroundImages() const;
};

struct SvgAssets {
    QString logoMark, horizontalLogo, variantsIcon, paymentPageProviderLogo;
};

// Paths as the asset names read ("assets/..."); resourcePath() turns one into a resource path.
const AnimationAssets &animations();
const ImageAssets &images();
const SvgAssets &svg();

QString resourcePath(const QString &assetPath);
// A still picture of an animation, for places that cannot play one (same name, ".svg").
QString animationStillPath(const QString &animationPath);
// One of the login fallback pictures, chosen at random each time.
QString randomLoginBackgroundImage();

} // namespace palvik::GlobalAssets
