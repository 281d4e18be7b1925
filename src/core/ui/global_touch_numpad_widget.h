// GlobalTouchNumpadWidget: the on-screen digit keys of the touch layout (1 to 9, 0 and back).
// It keeps no text: the owner gets each digit and each back tap.
#pragma once

#include <QWidget>
#include <functional>

namespace palvik {

struct GlobalTouchNumpadArgs {
    std::function<void(int digit)> onDigit;
    std::function<void()> onBack;
    bool enabled = true;
};

class GlobalTouchNumpadWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int keySize = 80;
    static constexpr int keyMargin = 4;

    explicit GlobalTouchNumpadWidget(GlobalTouchNumpadArgs args, QWidget *parent = nullptr);

    // The key of a digit, or of back with -1.
    QWidget *key(int digit) const;
    bool isInputEnabled() const { return args_.enabled; }

private:
    GlobalTouchNumpadArgs args_;
    QList<QWidget *> keys_; // digits 0 to 9, then back
};

} // namespace palvik
