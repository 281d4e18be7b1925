// SingleValueFilterListItem<T>: a filter entry for one chosen value (a customer, a product)
// under a header that opens and closes it: a "Select" button that awaits the owner's picker,
// or the value's row that opens its information and a clear button. It holds no filter of its
// own: the owner passes the value, changes its filter in the callback and hands the entry the
// new value (setArgs); whether the entry is open lives here.
#pragma once

#include "core/ui/list/filter_entry_panel_widget.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalBorderWhenFocusedWidget;
class GlobalButtonBody;
class GlobalCustomListTileWidget;

template <typename T> struct SingleValueFilterListItemArgs {
    qint64 activeCount = 0;
    QString title;
    std::optional<T> selected;
    // A picked value, or nothing when cleared.
    std::function<void(const std::optional<T> &)> onChanged;
    // Gives nothing when dismissed.
    std::function<QCoro::Task<std::optional<T>>(QWidget *from)> picker;
};

class SingleValueFilterListItemBase : public FilterEntryPanelWidget {
    Q_OBJECT
public:
    // Null while a value is shown.
    GlobalButtonBody *chooseButton() const { return choose_; }
    // Null while no value is shown.
    GlobalCustomListTileWidget *valueRow() const { return valueRow_; }
    GlobalButtonBody *clearButton() const { return clear_; }
    // Whether the clear button holds the focus (its outline shows then).
    bool clearButtonHasFocus() const;

protected:
    struct Content {
        QString title;
        qint64 activeCount = 0;
        bool hasValue = false;
    };

    explicit SingleValueFilterListItemBase(QWidget *parent = nullptr);

    virtual Content content() const = 0;
    // The value's icon or picture and its name on one line.
    virtual QWidget *makeValueView() = 0;
    // Leading (taken) and the name, cut to one line.
    static QWidget *valueView(QWidget *leading, const QString &name);
    virtual void openValue() = 0;
    // Awaits the picker; true when it gave a value and the owner was told.
    virtual QCoro::Task<bool> pickValue() = 0;
    virtual void clearValue() = 0;

    // The first build: open exactly when a value is given.
    void start();
    void rebuild() override;

private:
    QWidget *buildBody(bool hasValue);
    QCoro::Task<> onChoose();

    GlobalButtonBody *choose_ = nullptr;
    GlobalCustomListTileWidget *valueRow_ = nullptr;
    GlobalButtonBody *clear_ = nullptr;
    GlobalBorderWhenFocusedWidget *clearBorder_ = nullptr;
};

template <typename T> class SingleValueFilterListItem : public SingleValueFilterListItemBase {
public:
    // The owner's new value; the entry stays open or closed as it was.
    void setArgs(SingleValueFilterListItemArgs<T> args) {
        args_ = std::move(args);
        rebuild();
    }
    const SingleValueFilterListItemArgs<T> &args() const { return args_; }

protected:
    SingleValueFilterListItem(SingleValueFilterListItemArgs<T> args, QWidget *parent)
        : SingleValueFilterListItemBase(parent), args_(std::move(args)) {}

    Content content() const override { return {args_.title, args_.activeCount, args_.selected.has_value()}; }

    QCoro::Task<bool> pickValue() override {
        QPointer<SingleValueFilterListItemBase> self(this);
        const auto picker = args_.picker;
        if (!picker) co_return false;
        std::optional<T> picked;
        try {
            picked = co_await picker(this);
        } catch (...) {
            // The picker's dialog shows its own failures; nothing is chosen then.
        }
        if (!self || !picked) co_return false;
        if (const auto changed = args_.onChanged) changed(picked);
        co_return true;
    }
    void clearValue() override {
        if (const auto changed = args_.onChanged) changed(std::nullopt);
    }

    SingleValueFilterListItemArgs<T> args_;
};

} // namespace palvik
