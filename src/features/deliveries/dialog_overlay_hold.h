// DialogOverlayHold: the application's loading overlay over a dialog while one of its actions
// runs; released with the holder, so a dialog that closes mid-action leaves no overlay behind.
#pragma once

#include "core/ui/global_loading_overlay_widget.h"

#include <QPointer>
#include <optional>

namespace palvik {

class DialogOverlayHold {
public:
    explicit DialogOverlayHold(QWidget *dialog) : dialog_(dialog) {}

    // Without an overlay above the dialog (not placed yet) nothing shows; call again once shown.
    void set(bool on) {
        if (on == scope_.has_value()) return;
        if (!on) {
            scope_.reset();
        } else if (dialog_ && GlobalLoadingOverlayWidget::of(dialog_)) {
            scope_.emplace(dialog_.data());
        }
    }

private:
    QPointer<QWidget> dialog_;
    std::optional<LoadingOverlayScope> scope_;
};

} // namespace palvik
