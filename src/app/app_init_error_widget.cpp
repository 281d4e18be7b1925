// The start-up error view.
#include "app/app_init_error_widget.h"

#include "auth/auth_cubit.h"
#include "core/ui/global_error_widget.h"

#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

AppInitErrorWidget::AppInitErrorWidget(const QString &message, AuthCubit &cubit, QWidget *parent)
    : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<AuthCubit> holder(&cubit);
    error_ = GlobalErrorWidget::retry(
        [holder] {
            if (holder) holder->onInit();
        },
        message);
    layout->addWidget(error_, 0, Qt::AlignCenter);
}

} // namespace palvik
