// The asset path records.
#include "core/global_assets.h"

#include <QRandomGenerator>

namespace palvik::GlobalAssets {

QStringList ImageAssets::loginBackgroundImages() const {
    return {womanInMessyStore, fancyAppleishStore, modernAppleishStoreSeaview, woodenStoreAlternate,
            woodenStore};
}

const AnimationAssets &animations() {
    static const AnimationAssets a{
        QStringLiteral("assets/lottie/impatient_bird_animation.json"),
        QStringLiteral("assets/lottie/checkmark_animation.json"),
        QStringLiteral("assets/lottie/hourglass_animation.json"),
        QStringLiteral("assets/lottie/phone_notification_animation.json"),
        QStringLiteral("assets/lottie/tumbik_username.json"),
        QStringLiteral("assets/lottie/tumbik_password.json"),
        QStringLiteral("assets/lottie/tumbik_watch.json"),
        QStringLiteral("assets/lottie/tumbik_knocking.json"),
        // The shapes animation ships as its still picture: the client plays no Rive files.
        QStringLiteral("assets/rive/shapes.svg"),
    };
    return a;
}

const ImageAssets &images() {
    static const ImageAssets i{
        QStringLiteral("assets/images/bg--woman-in-messy-store.jpg"),
        QStringLiteral("assets/images/bg--fancy-appleish-store.jpg"),
        QStringLiteral("assets/images/bg--modern-appleish-store-seaview.jpg"),
        QStringLiteral("assets/images/bg--wooden-store-alternate.jpg"),
        QStringLiteral("assets/images/bg--wooden-store.jpg"),
        QStringLiteral("assets/images/bg--onboarding-colors.png"),
        QStringLiteral("assets/images/quelan_rip.png"),
    };
    return i;
}

const SvgAssets &svg() {
    static const SvgAssets s{
        QStringLiteral("assets/svg/palvik-logo-mark-uten-tm-regent-rgb.svg"),
        QStringLiteral("assets/svg/palvik-liggende-logo-uten-tm-regent-rgb.svg"),
        QStringLiteral("assets/svg/variants-icon.svg"),
        QStringLiteral("assets/svg/dintero-logo-blue.svg"),
    };
    return s;
}

QString resourcePath(const QString &assetPath) { return QStringLiteral(":/") + assetPath; }

QString animationStillPath(const QString &animationPath) {
    const qsizetype dot = animationPath.lastIndexOf(u'.');
    return resourcePath((dot < 0 ? animationPath : animationPath.left(dot)) + QStringLiteral(".svg"));
}

QString randomLoginBackgroundImage() {
    const QStringList all = images().loginBackgroundImages();
    return resourcePath(all.at(QRandomGenerator::global()->bounded(int(all.size()))));
}

} // namespace palvik::GlobalAssets
