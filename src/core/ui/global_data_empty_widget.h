// GlobalDataEmptyWidget: the view shown instead of an empty result: icon and title, a subtitle
// and action buttons (the first primary, the others secondary and never autofocused).
#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class GlobalButtonBody;

struct DataEmptyAction {
    QString label;
    std::function<void()> onPressed;
    std::optional<QString> shortcutLabel;
    bool autofocus = false;
};

struct GlobalDataEmptyArgs {
    QString title;
    std::optional<char32_t> icon;
    std::optional<QString> subtitle;
    QList<DataEmptyAction> actions;
};

class GlobalDataEmptyWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalDataEmptyWidget(GlobalDataEmptyArgs args, QWidget *parent = nullptr);
    QList<GlobalButtonBody *> buttons() const { return buttons_; }

private:
    QList<GlobalButtonBody *> buttons_;
};

} // namespace palvik
