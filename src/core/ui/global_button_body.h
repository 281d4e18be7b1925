// GlobalButtonBody: what the primary, secondary, outline, icon and options buttons share: the
// painted face with its icon, label, suffix and shortcut hint, the focus ring outside the face
// (in space that is always reserved, so focus never moves anything), the working state and the
// small more button. GlobalButtonArgs: the settings of every button kind.
#pragma once

#include "core/ui/global_button_options_item.h"
#include "core/ui/global_pressable.h"

#include <QColor>
#include <QPointer>
#include <functional>
#include <optional>

namespace palvik {

class GlobalWorkingIndicatorWidget;

struct GlobalButtonArgs {
    // Without a label and with an icon, the icon alone.
    std::optional<QString> label;
    std::function<void()> onPressed;
    // A code point of the icon font, drawn 20 high before the label.
    std::optional<char32_t> icon;
    std::optional<QString> shortcutHint;
    bool large = false;
    bool leftAligned = false;
    bool destructive = false;
    bool autofocus = false;
    bool working = false;
    bool expandWidth = false;
    // The face is exactly this wide (and 48 or 64 high); implies the wide layout.
    std::optional<int> fixedWidth;
    bool disabled = false;
    // The label wraps to at most this many lines and ends with an ellipsis; else one line.
    std::optional<int> labelMaxLines;
    // Shown 8 after the label; the button takes it.
    QWidget *suffixWidget = nullptr;
    std::optional<MoreOptions> moreOptions;
    // Secondary buttons: a disabled button stays pressable, muted, and calls this instead.
    std::function<void()> onDisabledPressed;
    // Outline buttons: the compact spacing.
    bool dense = false;
};

struct GlobalButtonColors {
    QColor foreground;
    QColor background;
    // The thin border of outline buttons, shown while they have no focus.
    std::optional<QColor> border;
};

class GlobalButtonBody : public GlobalPressable {
    Q_OBJECT
public:
    // filled: the shared body; text: the text button's chrome (no face, no ring) on the same
    // content layout.
    enum class Chrome { filled, text };

    GlobalButtonBody(GlobalButtonArgs args, GlobalButtonColors colors, Chrome chrome = Chrome::filled,
                     QWidget *parent = nullptr);

    static constexpr int ringWidth = 2;
    static constexpr int iconHeight = 20;
    static constexpr int iconGap = 10;
    static constexpr int suffixGap = 8;
    static constexpr int hintGap = 10;

    // While working the content is hidden in its place and presses do nothing.
    void setWorking(bool working);
    bool isWorking() const { return args_.working; }
    void setButtonDisabled(bool disabled);
    bool isButtonDisabled() const { return args_.disabled; }

    QString label() const { return args_.label.value_or(QString()); }
    // A label that follows its owner's state (a count that changes).
    void setLabel(const QString &label);
    QString shortcutHint() const { return args_.shortcutHint.value_or(QString()); }
    const GlobalButtonArgs &args() const { return args_; }
    GlobalButtonColors colors() const { return colors_; }
    // The colours drawn now (the disabled look included).
    QColor currentForeground() const;
    QColor currentBackground() const;

    // Geometry in widget coordinates, for layout checks.
    QRect faceRect() const;
    QRect labelRect() const;
    QRect hintRect() const;
    QRect twinHintRect() const;
    QAbstractButton *moreButton() const { return more_; }
    GlobalWorkingIndicatorWidget *workingIndicator() const { return indicator_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool acceptsActivation() const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Layout {
        QRect icon, label, suffix, hint, twin;
    };
    struct Metrics {
        int padding, minWidth, minHeight;
    };
    Metrics metrics() const;
    int ring() const { return chrome_ == Chrome::filled ? ringWidth : 0; }
    bool isWide() const { return args_.expandWidth || args_.fixedWidth.has_value(); }
    bool mutedPressable() const { return args_.disabled && args_.onDisabledPressed; }
    QFont labelFont() const;
    QFont hintFont() const;
    int hintWidth() const;
    int labelNaturalWidth() const;
    int labelHeightFor(int width) const;
    QSize faceSizeHint() const;
    Layout layoutIn(const QRect &face) const;
    void applyState();
    void onClicked();

    GlobalButtonArgs args_;
    GlobalButtonColors colors_;
    Chrome chrome_;
    GlobalWorkingIndicatorWidget *indicator_ = nullptr;
    QPointer<QWidget> suffix_;
    QAbstractButton *more_ = nullptr;
};

} // namespace palvik
