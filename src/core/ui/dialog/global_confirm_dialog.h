// GlobalConfirmDialog: the application's one yes/no question. A type picks the button labels
// and whether confirming is destructive; an optional extra option adds a third button with a
// one-letter key. open() answers true (confirmed), false (cancelled, Escape) or none
// (dismissed: close button, F1, a click outside, Escape when it dismisses, the extra option
// when it closes the dialog).
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonBody;
class GlobalCheckboxWidget;

enum class GlobalConfirmDialogType {
    confirm,
    delete_,
    cancel,
    force,
    add,
    parkOrder,
    confirmOrder,
    remove,
    reset,
    yesNo,
    close,
    saveAndClose,
    continueWarning,
    returnOrSell,
    edit,
    archive,
    complete,
    update,
    updateDestructive,
    reserve,
    requestPurchase,
    requestPurchaseAll,
    none,
};

enum class GlobalConfirmDialogExtraOption { delete_, closeWithoutSaving, closeAsOngoingOrNew, returnOrSell, add };

namespace GlobalConfirmDialogTypeX {
// Empty for none, which has no confirm button.
QString confirmLabel(GlobalConfirmDialogType type);
QString cancelLabel(GlobalConfirmDialogType type);
bool isDestructive(GlobalConfirmDialogType type);
} // namespace GlobalConfirmDialogTypeX

namespace GlobalConfirmDialogExtraOptionX {
QString label(GlobalConfirmDialogExtraOption option);
// The letter that chooses it, without Ctrl.
Qt::Key key(GlobalConfirmDialogExtraOption option);
bool isDestructive(GlobalConfirmDialogExtraOption option);
} // namespace GlobalConfirmDialogExtraOptionX

struct GlobalConfirmDialogArgs {
    QString title;
    GlobalConfirmDialogType type = GlobalConfirmDialogType::confirm;
    std::optional<QString> bodyText;
    // Any view under the text (details, a small form); the dialog takes it.
    QWidget *bodyContent = nullptr;
    // A checkbox with this label must be ticked before the dialog can be confirmed.
    std::optional<QString> confirmCheckBox;
    std::optional<QString> confirmLabel;
    std::optional<QString> cancelLabel;
    std::optional<GlobalConfirmDialogExtraOption> extraOption;
    bool includeCancelButton = true;
    bool autofocusPrimaryButton = true;
    bool autofocusCancelButton = false;
    bool canClose = true;
    std::optional<int> width; // 400 when absent
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    // Given: Escape runs it instead of onCancel, and the cancel button shows no hint.
    std::function<void()> onEscape;
    std::function<void()> onExtraOption;
};

struct GlobalConfirmDialogOpenArgs {
    QString title;
    std::optional<QString> bodyText;
    QWidget *bodyContent = nullptr;
    std::optional<QString> confirmCheckBox;
    std::optional<QString> confirmLabel;
    std::optional<QString> cancelLabel;
    bool includeCancelButton = true;
    bool autofocusPrimaryButton = true;
    bool autofocusCancelButton = false;
    bool barrierDismissible = true;
    bool canClose = true;
    // Escape dismisses with no answer instead of answering false.
    bool escapeDismisses = false;
    std::optional<GlobalConfirmDialogExtraOption> extraOption;
    std::function<void()> onExtraOptionPressed;
    // The dialog closes with no answer after the extra option.
    bool popOnExtraOptionPressed = false;
    std::optional<int> width;
};

class GlobalConfirmDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr int defaultWidth = 400;

    explicit GlobalConfirmDialog(GlobalConfirmDialogArgs args, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<bool>> open(QWidget *from, GlobalConfirmDialogType type,
                                                 GlobalConfirmDialogOpenArgs args = {});

    // Runs onConfirm unless the type is none or the confirmation box is not ticked; the confirm
    // button and Ctrl+Enter both come here.
    void onConfirmPressed();

    GlobalButtonBody *confirmButton() const { return confirm_; }
    GlobalButtonBody *extraOptionButton() const { return extra_; }
    GlobalButtonBody *cancelButton() const { return cancel_; }
    GlobalCheckboxWidget *confirmCheckBox() const { return checkBox_; }
    bool isChecked() const { return checked_; }

private:
    void build();
    void setChecked(bool checked);

    GlobalConfirmDialogArgs confirmArgs_;
    QWidget *container_;
    GlobalButtonBody *confirm_ = nullptr;
    GlobalButtonBody *extra_ = nullptr;
    GlobalButtonBody *cancel_ = nullptr;
    GlobalCheckboxWidget *checkBox_ = nullptr;
    bool checked_ = false;
};

} // namespace palvik
