// GlobalOptionsDialog: asks the user to pick one of a few choices, one secondary button per
// choice, and answers the chosen item's value; Escape, F1, the close button and the cancel item
// answer none.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonSecondary;

template <typename T> struct GlobalOptionsDialogItem {
    std::optional<T> value;
    QString label;
    bool destructive = false;

    // No value, "Cancel", destructive.
    static GlobalOptionsDialogItem cancel();
};

// The dialog without its value type: the buttons pop the route with their index.
class GlobalOptionsDialogCore : public GlobalDialog {
    Q_OBJECT
public:
    struct Entry {
        QString label;
        bool destructive = false;
    };

    GlobalOptionsDialogCore(const QString &title, const QList<Entry> &entries, QWidget *parent = nullptr);

    static QString cancelLabel();

    const QList<GlobalButtonSecondary *> &buttons() const { return buttons_; }

private:
    QList<GlobalButtonSecondary *> buttons_;
};

template <typename T> GlobalOptionsDialogItem<T> GlobalOptionsDialogItem<T>::cancel() {
    return {std::nullopt, GlobalOptionsDialogCore::cancelLabel(), true};
}

template <typename T> class GlobalOptionsDialog {
public:
    static QCoro::Task<std::optional<T>> open(QWidget *from, QList<GlobalOptionsDialogItem<T>> items,
                                              QString title) {
        QList<GlobalOptionsDialogCore::Entry> entries;
        for (const auto &item : items)
            entries.append({item.label, item.destructive});
        auto *dialog = new GlobalOptionsDialogCore(title, entries);
        const std::optional<int> chosen =
            co_await GlobalDialog::open<int>(from, dialog, QStringLiteral("GlobalOptionsDialog"));
        if (!chosen || *chosen < 0 || *chosen >= items.size()) co_return std::nullopt;
        co_return items.at(*chosen).value;
    }
};

} // namespace palvik
