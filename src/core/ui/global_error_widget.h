// GlobalErrorWidget: the view of a failed read or action (icon, message, subtitle and action
// buttons, the first primary and focused), with its retry form and its dialog form.
#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class GlobalButtonBody;
class GlobalDialog;

struct GlobalErrorActionItem {
    QString label;
    std::function<void()> onPressed;
    bool destructive = false;
    // Shown by the first action only.
    bool working = false;
};

struct GlobalErrorArgs {
    QString message;
    std::optional<QString> subtitle;
    QList<GlobalErrorActionItem> actions;
    bool showIcon = false;
};

class GlobalErrorWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalErrorWidget(GlobalErrorArgs args, QWidget *parent = nullptr);
    // One "Try again" action that calls onRetry.
    static GlobalErrorWidget *retry(std::function<void()> onRetry, const QString &message,
                                    const std::optional<QString> &subtitle = {}, bool showIcon = true);
    // This view as the whole body of a dialog frame with an empty title.
    GlobalDialog *asDialog();
    QList<GlobalButtonBody *> buttons() const { return buttons_; }

private:
    QList<GlobalButtonBody *> buttons_;
};

} // namespace palvik
