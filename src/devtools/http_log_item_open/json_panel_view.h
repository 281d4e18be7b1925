// JsonPanelView: one side of the exchange details: a header with the panel's name, its search
// toolbar (counter, previous and next match, expand and collapse all) and the copy-JSON button,
// then optionally the exchange's card, then the JSON lines. JsonLinesView draws the lines.
#pragma once

#include "devtools/http_log_item_open/json_lines_model.h"

#include <QListView>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace palvik {

class KitAnimation;
class KitIconPressable;

class JsonLinesView : public QListView {
    Q_OBJECT
public:
    static constexpr int rowHeight = 26;
    static constexpr int indentPerLevel = 18;

    JsonLinesView(JsonLinesModel *model, JsonViewController *controller, JsonSearchOptionsController *options,
                  JsonPanel panel, QWidget *parent = nullptr);

    JsonLinesModel *linesModel() const { return model_; }
    int hoveredRow() const { return hovered_; }
    // The runs of a line's key and tail with the panel's highlights.
    QList<TextRun> keyRuns(const FlatRow &row) const;
    QList<TextRun> tailRuns(const FlatRow &row) const;
    // Where the copy button of a row is drawn, in viewport coordinates.
    QRect copyButtonRect(int row) const;
    // Brings the current match to 30 % of the viewport's height.
    void scrollToCurrentMatch();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Delegate;
    void setHovered(int row);

    JsonLinesModel *model_;
    JsonViewController *controller_;
    JsonSearchOptionsController *options_;
    JsonPanel panel_;
    int hovered_ = -1;
    QPointer<KitAnimation> scroll_;
};

class JsonPanelView : public QWidget {
    Q_OBJECT
public:
    // card: shown between the header and the lines (taken by the panel), or nullptr.
    JsonPanelView(JsonPanel panel, JsonTreePtr tree, JsonSearchOptionsController *options,
                  QWidget *card = nullptr, QWidget *parent = nullptr);
    ~JsonPanelView() override;

    JsonPanel panel() const { return panel_; }
    JsonViewController *controller() const { return controller_; }
    JsonLinesModel *model() const { return model_; }
    JsonLinesView *lines() const { return lines_; }
    // The counter ("2 / 5", "0 / 0"), hidden while the panel has no query.
    QLabel *counter() const { return counter_; }
    KitIconPressable *previousButton() const { return prev_; }
    KitIconPressable *nextButton() const { return next_; }
    KitIconPressable *expandAllButton() const { return expandAll_; }
    KitIconPressable *collapseAllButton() const { return collapseAll_; }
    KitIconPressable *copyJsonButton() const { return copyJson_; }

    // Collects the matches of the current options anew.
    void recollectMatches();

private:
    void refreshToolbar();

    JsonPanel panel_;
    JsonSearchOptionsController *options_;
    JsonViewController *controller_;
    JsonLinesModel *model_;
    JsonLinesView *lines_ = nullptr;
    QLabel *counter_ = nullptr;
    KitIconPressable *prev_ = nullptr;
    KitIconPressable *next_ = nullptr;
    KitIconPressable *expandAll_ = nullptr;
    KitIconPressable *collapseAll_ = nullptr;
    KitIconPressable *copyJson_ = nullptr;
};

} // namespace palvik
