// GlobalHeaderSortWidget: a column header that shows the column's sort order as an arrow
// beside its label and asks for a change when clicked. It never takes the keyboard focus;
// which order comes next is the caller's business.
#pragma once

#include "data/models/enums/screens_enums.h"

#include <QColor>
#include <QWidget>
#include <functional>

class QLabel;

namespace palvik {

struct GlobalHeaderSortArgs {
    QString label;
    std::function<void()> onTap;
    HeaderSortStateENUM sortState = HeaderSortStateENUM::none;
    Qt::Alignment alignment = Qt::AlignVCenter | Qt::AlignLeft;
    bool alternativeColors = false;
};

// No Q_OBJECT: the enumeration header clashes with the kit's own enums in the moc unit.
class GlobalHeaderSortWidget : public QWidget {
public:
    static constexpr int arrowSize = 16;
    static constexpr int arrowGap = 2;

    explicit GlobalHeaderSortWidget(GlobalHeaderSortArgs args, QWidget *parent = nullptr);

    // Faded and pointing down for none; ascending points up, descending down.
    bool arrowPointsUp() const { return args_.sortState == HeaderSortStateENUM::ascending; }
    bool arrowIsFaded() const { return args_.sortState == HeaderSortStateENUM::none; }
    QColor arrowColor() const;
    QLabel *arrow() const { return arrow_; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    GlobalHeaderSortArgs args_;
    QLabel *arrow_;
    bool pressed_ = false;
};

} // namespace palvik
