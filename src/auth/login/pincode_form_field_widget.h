// PincodeFormFieldWidget: the PIN input of the login form and of the PIN confirmation: hidden
// digits with an eye button that Tab skips, required, 200 wide. UsercodeFormFieldWidget: the
// user code input of the login form, every letter turned to lower case, required, 200 wide.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace palvik {

class GlobalSecretTextFieldWidget;
class GlobalTextFieldWidget;

class PincodeFormFieldWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int fieldWidth = 200;

    explicit PincodeFormFieldWidget(std::function<void()> onSubmitted, QWidget *parent = nullptr);

    GlobalSecretTextFieldWidget *secretField() const { return field_; }
    GlobalTextFieldWidget *field() const;
    QWidget *focusNode() const;
    QString text() const;
    void clear();

private:
    GlobalSecretTextFieldWidget *field_;
};

class UsercodeFormFieldWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int fieldWidth = 200;

    UsercodeFormFieldWidget(const QString &initialText, std::function<void()> onSubmitted,
                            std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

    GlobalTextFieldWidget *field() const { return field_; }
    QWidget *focusNode() const;
    QString text() const;

private:
    GlobalTextFieldWidget *field_;
};

} // namespace palvik
