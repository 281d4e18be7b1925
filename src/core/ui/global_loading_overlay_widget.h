// GlobalLoadingOverlayWidget: the busy layer over a part of the window (the root's covers every
// page and route); while it shows, a dark barrier with the working view covers its child, and
// no key reaches anything under it. LoadingOverlayScope shows it for a scope, failures included.
// GlobalLoadingWidget: an area that shows only the busy layer.
#pragma once

#include "core/async_data.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <optional>

namespace palvik {

class GlobalWorkingWidget;

// The flag that the dialog frame and the key-binding layers follow.
class LoadingNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool value() const { return value_; }
    void setValue(bool value);

Q_SIGNALS:
    void changed(bool value);

private:
    bool value_ = false;
};

class GlobalLoadingOverlayWidget : public QWidget {
    Q_OBJECT
public:
    // Takes child (may be null) and lays it over the whole area; initiallyShowing starts with the
    // layer up and a counter of 0, so hide() never removes it.
    explicit GlobalLoadingOverlayWidget(QWidget *child = nullptr, bool initiallyShowing = false,
                                        QWidget *parent = nullptr);

    // The nearest overlay above from (findAbove), or nullptr.
    static GlobalLoadingOverlayWidget *of(const QObject *from);
    // Whether any overlay that covers widget shows its layer now.
    static bool isBlocking(const QWidget *widget);

    // Shows the layer with the text; while it shows, neither the text nor the counter changes.
    void show(const std::optional<QString> &text = std::nullopt);
    // One hide ends any number of shows made while showing; at a counter of 0 it does nothing.
    void hide();
    // show() without text when any state is in progress, else hide().
    template <typename States>
    void showWhileAnyInProgress(const States &states) {
        bool any = false;
        for (const auto &s : states) any = any || s.status == AsyncStatus::inProgress;
        any ? show() : hide();
    }
    void showWhileAnyInProgress(std::initializer_list<AsyncStatus> statuses);

    bool isLoading() const { return isLoadingNotifier_->value(); }
    LoadingNotifier *isLoadingNotifier() const { return isLoadingNotifier_; }
    int showCount() const { return counter_; }
    QString text() const { return text_.value_or(QString()); }
    QWidget *child() const { return child_; }
    // The barrier with the working view; nullptr while hidden.
    QWidget *layer() const { return layer_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    QPointer<QWidget> child_;
    LoadingNotifier *isLoadingNotifier_;
    std::optional<QString> text_;
    int counter_ = 0;
    QPointer<QWidget> layer_;
};

// Shows the nearest overlay above from for its lifetime and hides it on every way out of the
// scope, exceptions included. Safe when the overlay is gone before the scope ends.
class LoadingOverlayScope {
public:
    explicit LoadingOverlayScope(const QObject *from, const std::optional<QString> &text = std::nullopt);
    explicit LoadingOverlayScope(GlobalLoadingOverlayWidget *overlay,
                                 const std::optional<QString> &text = std::nullopt);
    ~LoadingOverlayScope();
    LoadingOverlayScope(const LoadingOverlayScope &) = delete;
    LoadingOverlayScope &operator=(const LoadingOverlayScope &) = delete;

private:
    QPointer<GlobalLoadingOverlayWidget> overlay_;
};

class GlobalLoadingWidget : public GlobalLoadingOverlayWidget {
    Q_OBJECT
public:
    explicit GlobalLoadingWidget(QWidget *parent = nullptr);
};

// Installs the kit's hooks once: the key stop of showing overlays, the busy lookup of the
// key-binding layers and the working indicator of the status views. Every overlay calls it.
void installLoadingOverlayHooks();

} // namespace palvik
