// DevtoolsDialog: the developer tools: the live HTTP log with search, outcome and verb filters,
// grouping of identical requests, the recording switch and clearing; a line opens the details
// of its exchange. openDevtoolsDialog opens it, once at a time.
#pragma once

#include "devtools/cubit/devtools_cubit.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QAbstractButton;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace palvik {

class GlobalCheckboxWidget;
class GlobalScrollShadowWidget;
class GlobalTextFieldWidget;
class HTTPLogItemDetailsWidget;

// The object name that the open developer tools dialog carries.
inline constexpr const char *devtoolsDialogKey = "devtoolsDialog";

// "Devtools (tenant - store)", or "Devtools" without a device link or device information.
QString devtoolsDialogTitle();

// Returns at once while a developer tools dialog is open; otherwise completes when it closes.
QCoro::Task<> openDevtoolsDialog(QWidget *from);

class DevtoolsDialog : public QWidget {
    Q_OBJECT
public:
    // Takes the cubit, which it closes when it goes away.
    explicit DevtoolsDialog(DevtoolsCubit *cubit, QWidget *parent = nullptr);
    ~DevtoolsDialog() override;

    DevtoolsCubit *cubit() const { return cubit_; }
    GlobalTextFieldWidget *searchField() const { return search_; }
    // "ERROR", "SUCCESS", then "HEAD" to "DELETE".
    QAbstractButton *filterChip(const QString &label) const;
    GlobalCheckboxWidget *groupCheckbox() const { return group_; }
    GlobalCheckboxWidget *pauseCheckbox() const { return pause_; }
    QAbstractButton *clearButton() const { return clear_; }
    GlobalScrollShadowWidget *listShadows() const { return shadows_; }
    QScrollArea *list() const { return scroll_; }
    // The cards made so far, in display order: the first lines, and more as the list is
    // scrolled towards its end.
    static constexpr qsizetype cardBatch = 40;
    static constexpr int cardLookAheadPx = 600;
    QList<HTTPLogItemDetailsWidget *> cards() const;
    // How often each part was rebuilt, so views can be checked to follow only their values.
    struct Rebuilds {
        int chips = 0, group = 0, pause = 0, clear = 0, list = 0;
    };
    const Rebuilds &rebuilds() const { return rebuilds_; }

    static constexpr int switchesInRowFrom = 1100;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onState(const DevtoolsState *previous, const DevtoolsState &current);
    void showChips(const HTTPLogFilter &filter);
    void showClearButton(int count);
    void showLogs(const QList<HTTPLogEntry> &logs);
    void buildCards(qsizetype count);
    void buildMoreWhenNearTheEnd();

    DevtoolsCubit *cubit_;
    GlobalTextFieldWidget *search_ = nullptr;
    QHash<QString, QAbstractButton *> chips_;
    GlobalCheckboxWidget *group_ = nullptr;
    GlobalCheckboxWidget *pause_ = nullptr;
    QHBoxLayout *filters_ = nullptr;
    QHBoxLayout *clearRow_ = nullptr;
    QWidget *switches_ = nullptr;
    QWidget *clearHolder_ = nullptr;
    QAbstractButton *clear_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QWidget *listContent_ = nullptr;
    QVBoxLayout *listLayout_ = nullptr;
    GlobalScrollShadowWidget *shadows_ = nullptr;
    QHash<QString, HTTPLogItemDetailsWidget *> cards_;
    QList<HTTPLogItemDetailsWidget *> order_;
    QList<HTTPLogEntry> logs_;
    Rebuilds rebuilds_;
};

} // namespace palvik
