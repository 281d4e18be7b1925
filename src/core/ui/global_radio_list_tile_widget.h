// GlobalRadioListTileWidget<T>: a full-width row with a display-only radio mark and a title, one
// row per choice; a press (or Enter while focused) gives this row's value, also when it is the
// selected one already. The owner keeps the group's value.
#pragma once

#include "core/ui/global_choice_row.h"

#include <QPainter>
#include <functional>
#include <optional>

namespace palvik {

class GlobalRadioListTileBase : public GlobalChoiceRow {
    Q_OBJECT
public:
    GlobalRadioListTileBase(QWidget *title, bool dense, bool autofocus, QWidget *parent = nullptr);

    virtual bool isSelected() const = 0;

protected:
    void paintMark(QPainter &painter, const QRectF &box) override;
};

template <typename T>
class GlobalRadioListTileWidget : public GlobalRadioListTileBase {
public:
    struct Args {
        bool autofocus = false;
        T value{};
        std::optional<T> groupValue;
        bool dense = false;
        std::function<void(std::optional<T>)> onChanged;
        QWidget *title = nullptr;
    };

    explicit GlobalRadioListTileWidget(Args args, QWidget *parent = nullptr)
        : GlobalRadioListTileBase(args.title, args.dense, args.autofocus, parent), args_(std::move(args)) {
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (args_.onChanged) std::function(args_.onChanged)(args_.value);
        });
    }

    bool isSelected() const override { return args_.groupValue && *args_.groupValue == args_.value; }
    const T &value() const { return args_.value; }
    void setGroupValue(std::optional<T> groupValue) {
        args_.groupValue = std::move(groupValue);
        update();
    }

private:
    Args args_;
};

} // namespace palvik
