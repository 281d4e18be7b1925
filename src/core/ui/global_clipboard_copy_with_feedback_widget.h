// Copying values to the clipboard: GlobalClipboardCopyWithFeedbackWidget (the copy action with a
// success banner, also as a static), GlobalCopyToClipboardButton (a small copy icon on it) and
// GlobalAnimatedCopyIconButton (confirms with a green check mark for a second, no banner).
#pragma once

#include "core/time_source.h"
#include "core/ui/global_pressable.h"

#include <QColor>
#include <functional>
#include <optional>

namespace palvik {

class GlobalClipboardCopyWithFeedbackWidget : public QWidget {
    Q_OBJECT
public:
    using CopyAction = std::function<void(const QString &)>;
    explicit GlobalClipboardCopyWithFeedbackWidget(const std::function<QWidget *(CopyAction)> &builder,
                                                   QWidget *parent = nullptr);

    // Plain text to the clipboard, then a success banner with feedbackText or "Copied".
    static void copyWithFeedback(const QString &text, const std::optional<QString> &feedbackText = {});
    void onSetClipboardData(const QString &text) { copyWithFeedback(text); }
    QWidget *child() const { return child_; }

private:
    QWidget *child_;
};

// A pressable that paints one icon of the icon font, centred.
class KitIconPressable : public GlobalPressable {
    Q_OBJECT
public:
    KitIconPressable(char32_t symbol, int iconSize, bool compact, QWidget *parent = nullptr);
    void setSymbol(char32_t symbol, std::optional<QColor> color = {});
    char32_t symbol() const { return symbol_; }
    // The icon's drawn scale, 0 to 1.
    void setIconScale(double scale);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t symbol_;
    int iconSize_;
    bool compact_;
    std::optional<QColor> color_;
    double scale_ = 1;
};

class GlobalCopyToClipboardButton : public GlobalClipboardCopyWithFeedbackWidget {
    Q_OBJECT
public:
    // focusPolicyOwner: the caller's focus handling stays on the button returned by button().
    explicit GlobalCopyToClipboardButton(QString value, bool compact = false, QWidget *parent = nullptr);
    KitIconPressable *button() const;
};

class KitAnimation;

class GlobalAnimatedCopyIconButton : public KitIconPressable {
    Q_OBJECT
public:
    static constexpr qint64 copiedMs = 1000;
    static constexpr qint64 scaleMs = 250;
    explicit GlobalAnimatedCopyIconButton(QString text, bool compact = false, QWidget *parent = nullptr);
    bool isCopied() const { return copied_; }

private:
    void handleCopy();
    void setCopied(bool copied);

    QString text_;
    bool copied_ = false;
    Timer reset_;
    KitAnimation *scale_;
};

} // namespace palvik
