// The JSON panel of the exchange details: drawing of the lines with their highlights, hover and
// copy, the toolbar and scrolling to the current match.
#include "devtools/http_log_item_open/json_panel_view.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/theme/theme_widgets.h"
#include "core/time_source.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_tooltip.h"
#include "core/ui/kit_animations.h"
#include "core/ui/rich_text_builder.h"
#include "devtools/http_log_item_open/json_tree.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>

namespace palvik {

namespace {

constexpr char32_t arrowDown = 0xE313;  // keyboard_arrow_down
constexpr char32_t arrowRight = 0xE315; // keyboard_arrow_right
constexpr char32_t arrowUpward = 0xE5D8;
constexpr char32_t arrowDownward = 0xE5DB;
constexpr char32_t unfoldMore = 0xE5D7;
constexpr char32_t unfoldLess = 0xE5D6;

const QColor valueColor = QColor::fromRgba(0xFFB06612);
const QColor highlightColor = QColor::fromRgba(0xFFF7E8D3);
const QColor currentMatchColor = QColor::fromRgba(0xFFFCD7AE);

// A toolbar icon of size 18 with its text as tooltip; drawn in the disabled colour when off.
KitIconPressable *navButton(char32_t icon, const QString &text, QWidget *parent) {
    auto *button = new KitIconPressable(icon, 18, true, parent);
    button->setAccessibleName(text);
    button->setObjectName(text);
    return button;
}

void setNavEnabled(KitIconPressable *button, bool enabled) {
    button->setEnabled(enabled);
    button->setSymbol(button->symbol(), enabled ? std::optional<QColor>() : currentColorTheme().hint);
    button->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace

class JsonLinesView::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(JsonLinesView *view) : QStyledItemDelegate(view), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override {
        return {200, JsonLinesView::rowHeight};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        const FlatRow &row = view_->model_->rows().at(index.row());
        const ColorTheme &colors = currentColorTheme();
        p->save();
        const QRect r = option.rect;
        const auto current = view_->controller_->currentMatchPath();
        const bool isCurrent =
            current && *current == row.path && !view_->options_->effectiveQuery(view_->panel_).isEmpty();
        if (isCurrent)
            p->fillRect(r, currentMatchColor);
        else if (option.state & QStyle::State_Selected)
            p->fillRect(r, colors.focusedBackground());
        else if (index.row() == view_->hovered_)
            p->fillRect(r, ColorUtils::withDarkOverlay(colors.white, Emphasis::low));

        int x = r.left() + 4 + row.depth * JsonLinesView::indentPerLevel;
        if (row.expandable) {
            p->setFont(iconFont(16));
            p->setPen(colors.mainText);
            p->drawText(QRect(x, r.top(), 18, r.height()), Qt::AlignCenter,
                        iconText(row.expanded ? arrowDown : arrowRight));
        }
        x += 20;

        QFont plain = view_->font();
        QFont semi = plain;
        semi.setWeight(QFont::DemiBold);
        auto drawRuns = [&](const QList<TextRun> &runs, const QFont &font, const QColor &color) {
            const QFontMetrics metrics(font);
            p->setFont(font);
            for (const TextRun &run : runs) {
                const int w = metrics.horizontalAdvance(run.text);
                const QRect box(x, r.top() + 3, w, r.height() - 6);
                if (run.highlighted) p->fillRect(box, highlightColor);
                p->setPen(color);
                p->drawText(QRect(x, r.top(), w + 1, r.height()), Qt::AlignVCenter | Qt::AlignLeft, run.text);
                x += w;
            }
        };
        drawRuns(view_->keyRuns(row), semi, colors.mainText);
        drawRuns({{QStringLiteral(":"), false}}, semi, colors.mainText);
        if (!row.tail().isEmpty()) {
            drawRuns({{QStringLiteral(" "), false}}, plain, valueColor);
            drawRuns(view_->tailRuns(row), plain, valueColor);
        }
        if (index.row() == view_->hovered_) {
            p->setFont(iconFont(16));
            p->setPen(colors.secondaryText);
            p->drawText(view_->copyButtonRect(index.row()), Qt::AlignCenter, iconText(Icons::contentCopy));
        }
        p->restore();
    }

private:
    JsonLinesView *view_;
};

JsonLinesView::JsonLinesView(JsonLinesModel *model, JsonViewController *controller,
                             JsonSearchOptionsController *options, JsonPanel panel, QWidget *parent)
    : QListView(parent), model_(model), controller_(controller), options_(options), panel_(panel) {
    setModel(model);
    setItemDelegate(new Delegate(this));
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lines are rebuilt in place: the reading position stays.
    auto saved = std::make_shared<int>(0);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this, saved] { *saved = verticalScrollBar()->value(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this, saved] {
        hovered_ = -1;
        doItemsLayout();
        verticalScrollBar()->setValue(*saved);
    });
}

QList<TextRun> JsonLinesView::keyRuns(const FlatRow &row) const {
    const QString query = options_->effectiveQuery(panel_);
    if (options_->scope() == JsonSearchScope::valuesOnly) return {{row.key, false}};
    return splitWithHighlights(row.key, query, options_->caseSensitive());
}

QList<TextRun> JsonLinesView::tailRuns(const FlatRow &row) const {
    // List summaries are never highlighted.
    if (row.summary || options_->scope() == JsonSearchScope::keysOnly) return {{row.tail(), false}};
    return splitWithHighlights(row.valueText, options_->effectiveQuery(panel_), options_->caseSensitive());
}

QRect JsonLinesView::copyButtonRect(int row) const {
    const QRect line = visualRect(model_->index(row, 0));
    return {viewport()->width() - 28, line.top() + 3, 20, 20};
}

void JsonLinesView::setHovered(int row) {
    if (row == hovered_) return;
    hovered_ = row;
    const bool expandable = row >= 0 && model_->rows().at(row).expandable;
    viewport()->setCursor(expandable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    viewport()->update();
}

void JsonLinesView::mouseMoveEvent(QMouseEvent *event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    setHovered(index.isValid() ? index.row() : -1);
    QListView::mouseMoveEvent(event);
}

void JsonLinesView::leaveEvent(QEvent *event) {
    setHovered(-1);
    QListView::leaveEvent(event);
}

void JsonLinesView::mouseReleaseEvent(QMouseEvent *event) {
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (!index.isValid()) return;
    const int row = index.row();
    if (row == hovered_ && copyButtonRect(row).contains(at)) {
        QGuiApplication::clipboard()->setText(model_->nodeCopyText(row));
        GlobalBanner::showInfoBanner(QStringLiteral("Copied to clipboard"));
        return;
    }
    const FlatRow &line = model_->rows().at(row);
    if (line.expandable) controller_->togglePath(line.path);
}

void JsonLinesView::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Copy)) {
        QStringList lines;
        QModelIndexList selected = selectionModel()->selectedRows();
        std::sort(selected.begin(), selected.end(),
                  [](const auto &a, const auto &b) { return a.row() < b.row(); });
        for (const QModelIndex &index : selected) {
            const FlatRow &row = model_->rows().at(index.row());
            lines << QString(row.depth * 2, u' ') + model_->data(index).toString();
        }
        if (!lines.isEmpty()) QGuiApplication::clipboard()->setText(lines.join(u'\n'));
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void JsonLinesView::scrollToCurrentMatch() {
    const auto current = controller_->currentMatchPath();
    if (!current) return;
    const int row = model_->rowOf(*current);
    if (row < 0) return;
    doItemsLayout();
    QScrollBar *bar = verticalScrollBar();
    const int viewportHeight = viewport()->height();
    const int target =
        std::clamp(int(std::lround(row * rowHeight - 0.3 * viewportHeight)), 0, bar->maximum());
    if (scroll_) scroll_->deleteLater();
    const int from = bar->value();
    QPointer<QScrollBar> guard(bar);
    scroll_ = new KitAnimation(
        150,
        [guard, from, target](double t) {
            if (guard) guard->setValue(from + int(std::lround((target - from) * KitCurves::easeInOut(t))));
        },
        this);
    scroll_->start();
}

JsonPanelView::JsonPanelView(JsonPanel panel, JsonTreePtr tree, JsonSearchOptionsController *options,
                             QWidget *card, QWidget *parent)
    : QWidget(parent), panel_(panel), options_(options), controller_(new JsonViewController(this)),
      model_(new JsonLinesModel(controller_, this)) {
    setObjectName(panel == JsonPanel::request ? QStringLiteral("requestPanel")
                                              : QStringLiteral("responsePanel"));
    const TextTheme text = currentTextTheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(12, 6, 12, 6);
    header->setSpacing(6);
    header->addWidget(
        plainLabel(panel == JsonPanel::request ? QStringLiteral("Request") : QStringLiteral("Response"),
                   text.titleMedium));
    header->addStretch();
    counter_ = plainLabel(QString());
    counter_->setObjectName(QStringLiteral("matchCounter"));
    header->addWidget(counter_);
    prev_ = navButton(arrowUpward, QStringLiteral("Previous match"), this);
    next_ = navButton(arrowDownward, QStringLiteral("Next match"), this);
    expandAll_ = navButton(unfoldMore, QStringLiteral("Expand all"), this);
    collapseAll_ = navButton(unfoldLess, QStringLiteral("Collapse all"), this);
    for (KitIconPressable *button : {prev_, next_, expandAll_, collapseAll_})
        header->addWidget(GlobalTooltip::custom(button, button->objectName()));
    connect(prev_, &QAbstractButton::clicked, controller_, &JsonViewController::prev);
    connect(next_, &QAbstractButton::clicked, controller_, &JsonViewController::next);
    connect(expandAll_, &QAbstractButton::clicked, controller_, &JsonViewController::expandAll);
    connect(collapseAll_, &QAbstractButton::clicked, controller_, &JsonViewController::collapseAll);

    copyJson_ = navButton(Icons::contentCopy, QStringLiteral("Copy JSON"), this);
    header->addWidget(GlobalTooltip::custom(copyJson_, copyJson_->objectName()));
    // A tap copies the map indented, a long press compactly.
    auto *longPress = new Timer;
    auto longPressed = std::make_shared<bool>(false);
    connect(copyJson_, &QObject::destroyed, copyJson_, [longPress] { delete longPress; });
    connect(copyJson_, &QAbstractButton::pressed, copyJson_, [this, longPress, longPressed] {
        *longPressed = false;
        longPress->start(500, [this, longPressed] {
            *longPressed = true;
            QGuiApplication::clipboard()->setText(jsonTreeText(*model_->tree()));
            GlobalBanner::showInfoBanner(QStringLiteral("JSON copied to clipboard"));
        });
    });
    connect(copyJson_, &QAbstractButton::released, copyJson_, [longPress] { longPress->stop(); });
    connect(copyJson_, &QAbstractButton::clicked, copyJson_, [this, longPressed] {
        if (*longPressed) return;
        QGuiApplication::clipboard()->setText(jsonTreeText(*model_->tree(), 1));
        GlobalBanner::showInfoBanner(QStringLiteral("JSON copied to clipboard"));
    });
    column->addLayout(header);
    column->addWidget(new GlobalHDividerWidget(this));
    if (card) {
        auto *cardRow = new QVBoxLayout;
        cardRow->setContentsMargins(12, 8, 12, 8);
        cardRow->addWidget(card);
        column->addLayout(cardRow);
    }

    lines_ = new JsonLinesView(model_, controller_, options_, panel_, this);
    column->addWidget(lines_, 1);
    controller_->setScrollRequest([this] { lines_->scrollToCurrentMatch(); });

    connect(controller_, &JsonViewController::changed, this, [this] {
        model_->refresh();
        lines_->viewport()->update();
        refreshToolbar();
    });
    connect(options_, &JsonSearchOptionsController::changed, this, [this] {
        recollectMatches();
        lines_->viewport()->update();
        refreshToolbar();
    });
    model_->setTree(std::move(tree));
    recollectMatches();
    refreshToolbar();
}

JsonPanelView::~JsonPanelView() {
    controller_->setScrollRequest({});
    disconnect(options_, nullptr, this, nullptr);
}

void JsonPanelView::recollectMatches() {
    const JsonTreePtr &tree = model_->tree();
    controller_->setMatches(tree ? collectJsonMatches(*tree, options_->effectiveQuery(panel_),
                                                      options_->scope(), options_->caseSensitive())
                                 : QStringList());
}

void JsonPanelView::refreshToolbar() {
    const bool searching = !options_->effectiveQuery(panel_).isEmpty();
    const int count = controller_->matchCount();
    counter_->setVisible(searching);
    prev_->parentWidget()->setVisible(searching);
    next_->parentWidget()->setVisible(searching);
    counter_->setText(count == 0 ? QStringLiteral("0 / 0")
                                 : QStringLiteral("%1 / %2").arg(controller_->currentIndex() + 1).arg(count));
    setNavEnabled(prev_, count > 0);
    setNavEnabled(next_, count > 0);
}

} // namespace palvik
