// GlobalDialogHeaderBox: a strip of key facts at the top of a dialog body, in columns split by
// vertical dividers inside a content box, with an optional Continue button that shows the
// Escape hint. The box binds no key.
#pragma once

#include <QList>
#include <QWidget>
#include <functional>

namespace palvik {

class GlobalButtonBody;
class GlobalVDividerWidget;

struct GlobalDialogInfoRowItem {
    int flex = 1;
    QWidget *child = nullptr;
};

class GlobalDialogHeaderBox : public QWidget {
    Q_OBJECT
public:
    explicit GlobalDialogHeaderBox(QList<GlobalDialogInfoRowItem> items,
                                   std::function<void()> onContinue = {}, QWidget *parent = nullptr);
    GlobalButtonBody *continueButton() const { return continue_; }
    QList<GlobalVDividerWidget *> dividers() const { return dividers_; }

private:
    GlobalButtonBody *continue_ = nullptr;
    QList<GlobalVDividerWidget *> dividers_;
};

} // namespace palvik
