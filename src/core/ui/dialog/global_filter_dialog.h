// GlobalFilterDialog: the filter panel of the paged searches, a full-height panel at the left
// edge of the window that slides in: the filter controls in a scroll view, then the submit
// button with the result count ("View (12)"), an optional extra button and the reset button.
// Ctrl+Enter submits and Ctrl+X resets from any control of the panel.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <QString>
#include <functional>
#include <optional>

namespace palvik {

class GlobalButtonPrimary;
class GlobalButtonSecondary;
class GlobalSingleChildScrollViewWidget;

struct GlobalFilterDialogArgs {
    qint64 resultCount = 0;
    std::function<void()> onSubmit;
    // Replaces "View (count)".
    std::optional<QString> submitLabel;
    std::function<void()> onReset;
    // The filter controls; the panel takes them.
    QWidget *content = nullptr;
    // Between submit and reset; the panel takes it.
    GlobalButtonSecondary *extraButton = nullptr;
};

class GlobalFilterDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr int panelWidth = 400;
    static constexpr int cornerRadius = 6;

    explicit GlobalFilterDialog(GlobalFilterDialogArgs args, QWidget *parent = nullptr);

    // Pushes the panel, sliding in from the left, on the nearest route host above from; nullptr
    // (and the panel deleted) without one.
    static Route *push(QWidget *from, GlobalFilterDialog *dialog, QString name = {});
    // The panel of a search that every change runs at once: submit only closes it. Pushed with
    // content (taken) like push(); nullptr without a host above from.
    static Route *pushForLiveSearch(QWidget *from, QWidget *content, qint64 resultCount,
                                    std::function<void()> onReset, QString name,
                                    std::optional<QString> submitLabel = std::nullopt);
    template <typename T>
    static QCoro::Task<std::optional<T>> open(QWidget *from, GlobalFilterDialog *dialog, QString name = {}) {
        Route *route = push(from, dialog, std::move(name));
        if (!route) co_return std::nullopt;
        co_return co_await RouteHost::awaitResult<T>(route);
    }

    // The submit button's count, as the search behind the panel finds more or fewer; a given
    // submit label stays.
    void setResultCount(qint64 count);

    GlobalButtonPrimary *submitButton() const { return submit_; }
    GlobalButtonSecondary *resetButton() const { return reset_; }
    GlobalButtonSecondary *extraButton() const { return filterArgs_.extraButton; }
    GlobalSingleChildScrollViewWidget *scrollView() const { return scroll_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static QString submitText(qint64 count);
    void run(const std::function<void()> &callback);

    GlobalFilterDialogArgs filterArgs_;
    GlobalButtonPrimary *submit_ = nullptr;
    GlobalButtonSecondary *reset_ = nullptr;
    GlobalSingleChildScrollViewWidget *scroll_ = nullptr;
};

} // namespace palvik
