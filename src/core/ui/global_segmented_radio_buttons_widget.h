// GlobalSegmentedRadioButtonsWidget<T>: a row of equally wide segments of which the one whose
// value equals the selected value is selected. Pressing a segment focuses it and reports its
// value; the arrows only move the focus, never the selection, and Tab on the last segment
// goes to a given next widget. GlobalRadioButtonWidget is one segment; RadioButtonOption<T>
// describes one.
#pragma once

#include "core/ui/global_pressable.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class GlobalRadioButtonWidget : public GlobalPressable {
    Q_OBJECT
public:
    struct Look {
        QString label;
        std::optional<char32_t> icon;
        // The fill when selected; the theme's primary colour when absent.
        std::optional<QColor> color;
        bool disabled = false;
    };

    GlobalRadioButtonWidget(Look look, bool selected, QWidget *parent = nullptr);

    bool isSelected() const { return selected_; }
    QString label() const { return look_.label; }
    QColor fillColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    Look look_;
    bool selected_;
};

template <typename T>
struct RadioButtonOption {
    T value{};
    QString label;
    std::optional<char32_t> icon;
    std::optional<QColor> color;
    bool disabled = false;
};

class GlobalSegmentedRadioButtonsBase : public QWidget {
    Q_OBJECT
public:
    struct Config {
        bool autofocus = false;
        std::optional<QColor> backgroundColor;
        // Where Tab on the last segment goes.
        QPointer<QWidget> nextFocusNode;
        // Without a next widget: true moves on in tab order, false to the nearest widget below.
        bool tabContinuesInOrder = false;
    };

    GlobalSegmentedRadioButtonsBase(QList<GlobalRadioButtonWidget::Look> looks, QList<bool> selected, Config config,
                                    std::function<void(int index)> onPressed, QWidget *parent = nullptr);

    QList<GlobalRadioButtonWidget *> segments() const { return segments_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onTab(int index);

    QList<GlobalRadioButtonWidget *> segments_;
    Config config_;
    QColor background_;
};

template <typename T>
class GlobalSegmentedRadioButtonsWidget : public GlobalSegmentedRadioButtonsBase {
public:
    using Config = GlobalSegmentedRadioButtonsBase::Config;

    GlobalSegmentedRadioButtonsWidget(QList<RadioButtonOption<T>> options, std::optional<T> selectedValue,
                                      std::function<void(T)> onChanged, Config config = {},
                                      QWidget *parent = nullptr)
        : GlobalSegmentedRadioButtonsBase(looks(options), selection(options, selectedValue), std::move(config),
                                          [options, onChanged = std::move(onChanged)](int index) {
                                              if (onChanged) onChanged(options.at(index).value);
                                          },
                                          parent) {}

private:
    static QList<GlobalRadioButtonWidget::Look> looks(const QList<RadioButtonOption<T>> &options) {
        QList<GlobalRadioButtonWidget::Look> result;
        for (const auto &option : options) result.append({option.label, option.icon, option.color, option.disabled});
        return result;
    }
    static QList<bool> selection(const QList<RadioButtonOption<T>> &options, const std::optional<T> &selected) {
        QList<bool> result;
        for (const auto &option : options) result.append(selected && *selected == option.value);
        return result;
    }
};

} // namespace palvik
