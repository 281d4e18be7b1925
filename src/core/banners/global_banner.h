// GlobalBanner: short notices over every screen and dialog of the window, one at a time; a new
// banner replaces the one shown. Banners never take keyboard focus.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace palvik {

enum class BannerType { error, warning, info, success };

// Display time in milliseconds, without the progress line's extra 300 ms.
int bannerDisplayMilliseconds(BannerType type);

class BannerWidget;

class GlobalBanner : public QObject {
    Q_OBJECT
public:
    // Binds the banners to the window's content; a second call does nothing while that window lives.
    static void init(QWidget *window);
    // Throws AppException before init.
    static GlobalBanner &instance();

    static void showErrorBanner(const QString &text);
    // The same where there may be no window with banners (a state holder without its screen):
    // then nothing is shown.
    static void showErrorBannerIfBound(const QString &text);
    static void showSuccessBanner(const QString &text);
    static void showInfoBanner(const QString &text, std::optional<int> overrideDurationSeconds = {});
    static void showWarningBanner(const QString &text, std::optional<int> overrideDurationSeconds = {},
                                  std::function<void()> onDismiss = {}, std::optional<QString> key = {});
    static void clearBanner();
    static bool isShowingOverlayWithKey(const QString &key);

    // The banner shown now, or nullptr; for tests and screenshots.
    BannerWidget *currentBanner() const { return banner_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit GlobalBanner(QWidget *host);
    void show(BannerType type, const QString &text, std::optional<int> overrideSeconds,
              std::function<void()> onDismiss, std::optional<QString> key);
    void clear();
    void place();

    QPointer<QWidget> host_;
    QPointer<BannerWidget> banner_;
    std::optional<QString> lastKey_;
};

} // namespace palvik
