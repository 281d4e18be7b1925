// GlobalSearchResultsPagerWidget: the pager under a paged table: the previous page on the left
// (Arrow Left), where the list stands in the centre, the next page on the right (Arrow Right),
// and a tip line under them. The arrows' groups react to clicks, never to the focus.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace palvik {

struct GlobalSearchResultsPagerArgs {
    qint64 pageNumber = 1;
    qint64 totalPageCount = 1;
    std::optional<qint64> prevPageNumber;
    std::optional<qint64> nextPageNumber;
    std::function<void()> onPrevious;
    std::function<void()> onNext;
};

class GlobalSearchResultsPagerWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalSearchResultsPagerWidget(GlobalSearchResultsPagerArgs args, QWidget *parent = nullptr);

    // The groups keep their space while hidden.
    QWidget *previousGroup() const { return previous_; }
    QWidget *nextGroup() const { return next_; }
    QLabel *centreLabel() const { return centre_; }
    QLabel *tipLabel() const { return tip_; }

private:
    QWidget *previous_;
    QWidget *next_;
    QLabel *centre_;
    QLabel *tip_;
};

} // namespace palvik
