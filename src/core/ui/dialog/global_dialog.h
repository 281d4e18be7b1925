// GlobalDialog: the frame of every dialog (coloured header with title or custom content and a
// close button, then the body in one of four sizing modes) with its closing rules: F1, Escape,
// the close button and refused pops make a close request, refused while the loading overlay
// shows or the dialog is not closable. GlobalDialogType picks the header's colours and icon.
#pragma once

#include "core/ui/route_host.h"

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;

namespace palvik {

struct ColorTheme;
class GlobalLoadingOverlayWidget;

enum class GlobalDialogType { regular, info, warning };

namespace GlobalDialogTypeX {
QColor headerForegroundColor(GlobalDialogType type, const ColorTheme &theme);
QColor headerBackgroundColor(GlobalDialogType type, const ColorTheme &theme);
} // namespace GlobalDialogTypeX

struct GlobalDialogArgs {
    // With a title the header shows it; without one, header (then required) is shown.
    std::optional<QString> title;
    std::optional<QString> subtitle;
    QWidget *header = nullptr;
    GlobalDialogType dialogType = GlobalDialogType::regular;
    std::optional<int> width;
    // Fixed body height (normal and intrinsic modes).
    std::optional<int> height;
    bool fullWidth = false;
    bool intrinsicWidth = false;
    bool expanded = false;
    bool flexible = false;
    QMargins contentPadding{20, 20, 20, 20};
    std::optional<QMargins> insetPadding;
    bool largeInsetPadding = false;
    Qt::Alignment alignment = Qt::AlignCenter;
    int borderRadius = 6;
    std::optional<QColor> backgroundColor;
    bool canClose = true;
    // Called instead of closing when a close request is accepted.
    std::function<void()> onClose;
    bool headerAlignTop = false;
    // The body, or a builder of it that gets the body's size constraints (QWIDGETSIZE_MAX where
    // unbounded) when the dialog is first placed.
    QWidget *child = nullptr;
    std::function<QWidget *(QSize constraints)> builder;
};

class GlobalDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int defaultWidth = 500;

    // Throws AppException when neither title nor header, or neither child nor builder is given.
    explicit GlobalDialog(GlobalDialogArgs args, QWidget *parent = nullptr);

    // Pushes the dialog on the nearest route host above from and awaits what it is popped with.
    template <typename T>
    static QCoro::Task<std::optional<T>> open(QWidget *from, GlobalDialog *dialog, QString name = {}) {
        Route *route = push(from, dialog, std::move(name));
        if (!route) co_return std::nullopt;
        co_return co_await RouteHost::awaitResult<T>(route);
    }
    // The route for it, or nullptr (and the dialog deleted) without a host above from. Without
    // barrierDismissible a click outside does nothing.
    static Route *push(QWidget *from, GlobalDialog *dialog, QString name = {}, bool barrierDismissible = true);

    // The close request: not closable, overlay showing, onClose, else pop with none.
    void requestClose();
    // The margin kept to the window edges now.
    QMargins effectiveInsetPadding() const;
    // The dialog's geometry inside area (its route's rectangle).
    QRect placeIn(const QRect &area);

    const GlobalDialogArgs &args() const { return args_; }
    QAbstractButton *closeButton() const { return closeButton_; }
    QWidget *headerBar() const { return headerBar_; }
    QWidget *body() const { return body_; }
    Route *route() const { return Route::of(this); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool overlayShowing() const;
    bool allowsDirectPop() const;
    void buildHeader();
    void ensureBody(QSize constraints);
    int bodyHeightFor(int width, int available);

    GlobalDialogArgs args_;
    QWidget *headerBar_ = nullptr;
    QAbstractButton *closeButton_ = nullptr;
    QWidget *bodyFrame_ = nullptr;
    QPointer<QWidget> body_;
    QPointer<GlobalLoadingOverlayWidget> overlay_;
};

} // namespace palvik
