// GlobalTextareaMultipleDialog: edits several texts at once, one per tab (the visible and the
// internal note), and answers one trimmed text per tab with whether it differs from the tab's
// initial text. Every tab keeps its text while another is shown; Ctrl+X clears the shown one.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonPrimary;
class GlobalButtonText;
class GlobalTabViewHorizontalWidget;
class GlobalTextFieldWidget;

struct TextareaMultipleDialogTab {
    QString label;
    QString initialText;
    // The text area is filled light yellow, the colour of internal notes.
    bool isHighlighted = false;
};

struct TextareaMultipleDialogResult {
    QString text;
    bool hasChanged = false;
    bool operator==(const TextareaMultipleDialogResult &) const = default;
};

struct GlobalTextareaMultipleDialogArgs {
    std::optional<QString> dialogSubtitle;
    // None: the first tab with an initial text, else the first.
    std::optional<int> initialTabIndex;
};

class GlobalTextareaMultipleDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr QRgb highlightFill = 0xFFFFF9C4;

    GlobalTextareaMultipleDialog(QString title, QList<TextareaMultipleDialogTab> tabs,
                                 GlobalTextareaMultipleDialogArgs args = {}, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<QList<TextareaMultipleDialogResult>>>
    open(QWidget *from, QString title, QList<TextareaMultipleDialogTab> tabs,
         GlobalTextareaMultipleDialogArgs args = {});

    static int firstTabIndex(const QList<TextareaMultipleDialogTab> &tabs,
                             std::optional<int> initialTabIndex);
    // One result per tab, in order.
    QList<TextareaMultipleDialogResult> results() const;

    void submit();
    // Empties the text of the tab shown.
    void clearCurrent();

    int currentTabIndex() const { return currentTabIndex_; }
    const QStringList &texts() const { return texts_; }
    GlobalTabViewHorizontalWidget *tabView() const { return view_; }
    // The shown tab's parts.
    GlobalTextFieldWidget *field() const { return field_; }
    GlobalButtonText *clearButton() const { return clear_; }
    GlobalButtonPrimary *submitButton() const { return submit_; }

private:
    QWidget *buildContent(int width);
    QWidget *buildTab(int index);

    QList<TextareaMultipleDialogTab> tabs_;
    QStringList texts_;
    int currentTabIndex_;
    bool firstPageBuilt_ = false;
    GlobalTabViewHorizontalWidget *view_ = nullptr;
    QPointer<GlobalTextFieldWidget> field_;
    QPointer<GlobalButtonText> clear_;
    QPointer<GlobalButtonPrimary> submit_;
};

} // namespace palvik
