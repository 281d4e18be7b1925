// NavBarWidget: the left column of the touch sale: the order lists, customers, till, more and
// log out, one large flat button each. NavBarButtonWidget is one such button, with an optional
// count badge (NavBarButtonNotificationWidget) or status dot (NavBarButtonIndicatorWidget).
#pragma once

#include "core/ui/global_pressable.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class NavBarCubit;
class TillCubit;

enum class NavBarButtonNotificationType { info };

class NavBarButtonNotificationWidget : public QWidget {
    Q_OBJECT
public:
    explicit NavBarButtonNotificationWidget(NavBarButtonNotificationType type = NavBarButtonNotificationType::info,
                                            QWidget *parent = nullptr);

    // "99+" above 99, else the count.
    static QString countText(qint64 count);
    void setCount(qint64 count);
    qint64 count() const { return count_; }
    QString text() const { return countText(count_); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont textFont() const;
    qint64 count_ = 0;
};

class NavBarButtonIndicatorWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int diameter = 16;
    explicit NavBarButtonIndicatorWidget(QColor color, QWidget *parent = nullptr);
    void setColor(const QColor &color);
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor color_;
};

struct NavBarButtonArgs {
    QString label;
    char32_t icon = 0;
    std::function<void()> onPressed;
    bool danger = false;
    // A count badge; shown while above 0.
    bool withBadge = false;
    // A status dot in this colour.
    std::optional<QColor> indicatorColor;
};

class NavBarButtonWidget : public GlobalPressable {
    Q_OBJECT
public:
    static constexpr int margin = 8;
    static constexpr int iconSize = 24;
    static constexpr QRgb dangerColor = 0xFFC20A0A;

    explicit NavBarButtonWidget(NavBarButtonArgs args, QWidget *parent = nullptr);

    QString label() const { return args_.label; }
    bool isDanger() const { return args_.danger; }
    QColor foreground() const;
    // The pressable face inside the margins.
    QRect faceRect() const;
    NavBarButtonNotificationWidget *badge() const { return badge_; }
    NavBarButtonIndicatorWidget *indicator() const { return indicator_; }
    void setBadgeCount(qint64 count);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeMarks();

    NavBarButtonArgs args_;
    NavBarButtonNotificationWidget *badge_ = nullptr;
    NavBarButtonIndicatorWidget *indicator_ = nullptr;
};

class NavBarWidget : public QWidget {
    Q_OBJECT
public:
    enum class Button { parked, confirmed, settled, customers, till, more, logOut };

    explicit NavBarWidget(QWidget *parent = nullptr);

    // The column under the registry's name "NavBarWidget" and the touch page's NavBarCubit.
    static void registerViews();

    NavBarButtonWidget *button(Button which) const;
    NavBarCubit *cubit() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Built once the column sits in the touch page, whose providers hold the state holder.
    void build();
    void press(Button which);
    void followTill();
    QCoro::Task<> openCustomers();

    QPointer<NavBarCubit> cubit_;
    QPointer<TillCubit> till_;
    QList<QPair<Button, NavBarButtonWidget *>> buttons_;
    bool built_ = false;
};

} // namespace palvik
