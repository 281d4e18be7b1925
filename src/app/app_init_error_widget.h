// AppInitErrorWidget: the retryable error view of a failed first read of the device; its action
// works the authentication status out again.
#pragma once

#include <QString>
#include <QWidget>

namespace palvik {

class AuthCubit;
class GlobalErrorWidget;

class AppInitErrorWidget : public QWidget {
    Q_OBJECT
public:
    AppInitErrorWidget(const QString &message, AuthCubit &cubit, QWidget *parent = nullptr);
    GlobalErrorWidget *errorView() const { return error_; }

private:
    GlobalErrorWidget *error_;
};

} // namespace palvik
