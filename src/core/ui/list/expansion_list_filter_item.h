// ExpansionListFilterItem<T>: one criterion of a filter panel as a checkbox list that opens
// and closes under its header: an "All" row, then one row per choice, optionally under group
// headings. It holds no filter of its own: the owner passes what is selected, changes its
// filter in the callbacks and hands the entry its new values (setArgs); only which panels are
// open lives here, and it survives every setArgs.
#pragma once

#include "core/ui/list/filter_entry_panel_widget.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace palvik {

class GlobalCheckboxListTileWidget;

template <typename T> struct ExpansionListFilterItemArgs {
    // For the header, on the first build only.
    bool autofocus = false;
    QString title;
    // Shown as a bubble on the header when above 0.
    qint64 activeCount = 0;
    // Shown in this order.
    QList<T> items;
    std::function<bool(const T &)> isSelected;
    std::function<void(const T &)> toggle;
    // Keys of the items to keep; an empty list means no restriction.
    std::function<void(const QList<QString> &)> setSelection;
    std::function<QString(const T &)> label;
    std::function<QString(const T &)> key;
    // What a click on a checked "All" narrows the selection to.
    std::optional<T> fallbackItem;
    // None: "All" is checked exactly when the active count is 0.
    std::optional<bool> allSelected;
    // "All" when none.
    std::optional<QString> allLabel;
    // The view of an item's row (the row takes it); its label as text when none.
    std::function<QWidget *(const T &)> itemView;
    std::function<bool(const T &)> disabled;
    // A heading stands above the first item of each run of items with the same label.
    std::function<std::optional<QString>(const T &)> group;
};

// The rows and the focus kept across rebuilds, for every item type.
class ExpansionListFilterItemBase : public FilterEntryPanelWidget {
    Q_OBJECT
public:
    GlobalCheckboxListTileWidget *allRow() const { return allRow_; }
    // In the order shown.
    const QList<GlobalCheckboxListTileWidget *> &itemRows() const { return itemRows_; }
    // The texts of the group headings, top to bottom.
    QStringList headings() const;

protected:
    struct Row {
        // Finds the row again after a rebuild, to give it back the focus.
        QString focusKey;
        std::optional<QString> heading;
        bool checked = false;
        bool disabled = false;
        QWidget *view = nullptr;
        std::function<void()> onPressed;
    };
    struct Content {
        QString title;
        qint64 activeCount = 0;
        bool autofocus = false;
        bool allChecked = false;
        QString allLabel;
        std::function<void()> onAll;
        QList<Row> rows;
    };

    explicit ExpansionListFilterItemBase(QWidget *parent = nullptr);

    virtual Content makeContent() = 0;
    static QString defaultAllLabel();
    // A row's title: the text on one line, as plain text.
    static QWidget *labelView(const QString &text);
    // Builds the panel anew from makeContent; the subclass's constructor makes the first build.
    void rebuild() override;

private:
    QWidget *buildBody(Content &content);
    // The focus key of the row that has the focus, or none.
    std::optional<QString> focusedRowKey() const;

    GlobalCheckboxListTileWidget *allRow_ = nullptr;
    QList<GlobalCheckboxListTileWidget *> itemRows_;
    QList<QString> rowKeys_;
    QList<QLabel *> headings_;
};

template <typename T> class ExpansionListFilterItem final : public ExpansionListFilterItemBase {
public:
    explicit ExpansionListFilterItem(ExpansionListFilterItemArgs<T> args, QWidget *parent = nullptr)
        : ExpansionListFilterItemBase(parent), args_(std::move(args)) {
        rebuild();
    }

    // The owner's new values; the list stays open or closed as it was.
    void setArgs(ExpansionListFilterItemArgs<T> args) {
        args_ = std::move(args);
        rebuild();
    }
    const ExpansionListFilterItemArgs<T> &args() const { return args_; }

    bool isAllChecked() const { return args_.allSelected.value_or(args_.activeCount == 0); }

protected:
    Content makeContent() override {
        Content content;
        content.title = args_.title;
        content.activeCount = args_.activeCount;
        content.autofocus = args_.autofocus;
        content.allChecked = isAllChecked();
        content.allLabel = args_.allLabel ? *args_.allLabel : defaultAllLabel();
        content.onAll = [this] {
            // Read before the call: the owner hands new values to the entry inside it.
            QList<QString> keys;
            if (isAllChecked() && args_.fallbackItem && args_.key) keys << args_.key(*args_.fallbackItem);
            if (const auto set = args_.setSelection) set(keys);
        };
        std::optional<QString> previousGroup;
        for (qsizetype i = 0; i < args_.items.size(); ++i) {
            const T &item = args_.items.at(i);
            Row row;
            row.focusKey = args_.key ? args_.key(item) : QString::number(i);
            const std::optional<QString> group = args_.group ? args_.group(item) : std::nullopt;
            if (group && (i == 0 || previousGroup != group)) row.heading = group;
            previousGroup = group;
            row.checked = args_.isSelected && args_.isSelected(item);
            row.disabled = args_.disabled && args_.disabled(item);
            row.view = args_.itemView ? args_.itemView(item)
                                      : labelView(args_.label ? args_.label(item) : QString());
            row.onPressed = [this, item] {
                if (const auto toggle = args_.toggle) toggle(item);
            };
            content.rows << std::move(row);
        }
        return content;
    }

private:
    ExpansionListFilterItemArgs<T> args_;
};

} // namespace palvik
