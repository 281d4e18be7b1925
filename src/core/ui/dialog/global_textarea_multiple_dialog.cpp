// The several-texts dialog: the tab view, one tab's field and buttons, keys and the results.
#include "core/ui/dialog/global_textarea_multiple_dialog.h"

#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/tab/global_tab_view_widget.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

int GlobalTextareaMultipleDialog::firstTabIndex(const QList<TextareaMultipleDialogTab> &tabs,
                                                std::optional<int> initialTabIndex) {
    if (initialTabIndex) return *initialTabIndex;
    for (qsizetype i = 0; i < tabs.size(); ++i)
        if (!tabs.at(i).initialText.isEmpty()) return int(i);
    return 0;
}

GlobalTextareaMultipleDialog::GlobalTextareaMultipleDialog(QString title,
                                                           QList<TextareaMultipleDialogTab> tabs,
                                                           GlobalTextareaMultipleDialogArgs args,
                                                           QWidget *parent)
    : GlobalDialog(
          [&] {
              GlobalDialogArgs frame;
              frame.title = title;
              frame.subtitle = args.dialogSubtitle;
              frame.builder = [this](QSize constraints) { return buildContent(constraints.width()); };
              return frame;
          }(),
          parent),
      tabs_(std::move(tabs)), currentTabIndex_(firstTabIndex(tabs_, args.initialTabIndex)) {
    setObjectName(QStringLiteral("globalTextareaMultipleDialog"));
    for (const auto &tab : tabs_)
        texts_.append(tab.initialText);
}

QWidget *GlobalTextareaMultipleDialog::buildContent(int width) {
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    GlobalTabViewArgs view;
    view.initialIndex = currentTabIndex_;
    for (qsizetype i = 0; i < tabs_.size(); ++i) {
        view.tabs.append({.label = tabs_.at(i).label});
        view.pages.append([this, i = int(i)] { return buildTab(i); });
    }
    view.size = width;
    view.onTabChanged = [this](int index) { currentTabIndex_ = index; };
    view.onLeaveTabBar = [this](int) {
        if (field_) field_->focusNode()->setFocus(Qt::TabFocusReason);
    };
    view_ = new GlobalTabViewHorizontalWidget(std::move(view), content);
    column->addWidget(view_);
    new GlobalFormShortcuts(content, {.submit = [this] { submit(); }, .remove = [this] { clearCurrent(); }});
    return content;
}

QWidget *GlobalTextareaMultipleDialog::buildTab(int index) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("textareaTab"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    GlobalTextFieldArgs field;
    // Focused when the dialog opens; a tab chosen in the bar leaves the focus there.
    field.autofocus = !firstPageBuilt_;
    firstPageBuilt_ = true;
    field.initialValue = texts_.at(index);
    field.minLines = 5;
    field.maxLines = 5;
    field.textInputAction = TextInputAction::newline;
    field.onSubmitted = [this](const QString &) { submit(); }; // keypad Enter
    field.onChanged = [this, index](const QString &text) { texts_[index] = text; };
    if (tabs_.at(index).isHighlighted) field.fillColor = QColor::fromRgba(highlightFill);
    // Up from the first line goes to the tab bar above, Down from the last to the clear button.
    field.leaveOnArrowUp = true;
    field.leaveOnArrowDown = true;
    field.onArrowDownAtEnd = [this] {
        if (clear_) clear_->setFocus(Qt::TabFocusReason);
    };
    field_ = new GlobalTextFieldWidget(std::move(field), page);
    column->addWidget(field_);

    clear_ = GlobalButtonText::withShortcutHint(
        t.textAreaClearButton(), [this] { clearCurrent(); }, ShortcutsHelper::defined().remove);
    clear_->setParent(page);
    column->addWidget(clear_, 0, Qt::AlignRight);
    column->addSpacing(8);
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    submit_ = GlobalButtonPrimary::submit([this] { submit(); }, wide);
    submit_->setParent(page);
    column->addWidget(submit_);
    return page;
}

void GlobalTextareaMultipleDialog::clearCurrent() {
    if (currentTabIndex_ < 0 || currentTabIndex_ >= texts_.size()) return;
    texts_[currentTabIndex_].clear();
    if (field_) field_->setText(QString());
}

QList<TextareaMultipleDialogResult> GlobalTextareaMultipleDialog::results() const {
    QList<TextareaMultipleDialogResult> out;
    for (qsizetype i = 0; i < tabs_.size(); ++i) {
        const QString text = texts_.at(i).trimmed();
        out.append({text, text != tabs_.at(i).initialText});
    }
    return out;
}

void GlobalTextareaMultipleDialog::submit() {
    if (Route *r = route()) r->pop(results());
}

QCoro::Task<std::optional<QList<TextareaMultipleDialogResult>>>
GlobalTextareaMultipleDialog::open(QWidget *from, QString title, QList<TextareaMultipleDialogTab> tabs,
                                   GlobalTextareaMultipleDialogArgs args) {
    co_return co_await GlobalDialog::open<QList<TextareaMultipleDialogResult>>(
        from, new GlobalTextareaMultipleDialog(std::move(title), std::move(tabs), std::move(args)),
        QStringLiteral("GlobalTextareaMultipleDialog"));
}

} // namespace palvik
