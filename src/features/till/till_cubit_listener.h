// TillCubitListener: wraps the till status dialog and reports the outcome of closing the till
// and of opening the cash drawer: the loading overlay while either runs, a banner after it, and
// a completed close closes the listener's route when it is the topmost one.
#pragma once

#include <QWidget>

namespace palvik {

class TillCubit;
struct TillState;

class TillCubitListener : public QWidget {
    Q_OBJECT
public:
    TillCubitListener(TillCubit &till, QWidget *child, QWidget *parent = nullptr);

private:
    void onTill(const TillState &previous, const TillState &current);
};

} // namespace palvik
