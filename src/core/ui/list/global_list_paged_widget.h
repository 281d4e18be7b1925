// GlobalListPagedWidget: the frame of a paged list: it takes the remaining height, clips the list
// to rounded corners, shades the edges beyond which more rows lie and keeps the scroll bar's
// thumb visible.
#pragma once

#include <QWidget>

namespace palvik {

class GlobalScrollShadowWidget;
class PagedListView;

class GlobalListPagedWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int cornerRadius = 6;

    // Takes the list.
    explicit GlobalListPagedWidget(PagedListView *list, QWidget *parent = nullptr);

    PagedListView *list() const { return list_; }
    GlobalScrollShadowWidget *shadows() const { return shadows_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    PagedListView *list_;
    GlobalScrollShadowWidget *shadows_;
};

} // namespace palvik
