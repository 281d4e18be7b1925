// The expansion panel sheet: gaps around open panels, dividers where panels touch, and the
// bodies' cross-fade.
#include "core/ui/global_expansion_panel_list.h"

#include "core/color_theme.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/kit_animations.h"

#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QVBoxLayout>

namespace palvik {

namespace {

// Holds a panel's body and shows the part of it that the cross-fade has reached: the height
// goes between 0 and the body's, and the body fades over the last 60 % of the time.
class BodySlot : public QWidget {
public:
    BodySlot(QWidget *body, bool wasExpanded, bool expanded, QWidget *parent)
        : QWidget(parent), body_(body), expanded_(expanded),
          fade_(
              GlobalExpansionPanelList::fadeMs, [this](double t) { frame(t); }, this) {
        setObjectName(QStringLiteral("expansionPanelBody"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSizeConstraint(QLayout::SetNoConstraint);
        if (body_) {
            body_->setParent(this);
            column->addWidget(body_);
        }
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        if (wasExpanded == expanded) {
            apply(expanded ? 1.0 : 0.0);
        } else {
            apply(wasExpanded ? 1.0 : 0.0);
            fade_.start();
        }
    }

    double openness() const { return openness_; }

private:
    void frame(double t) { apply(expanded_ ? t : 1.0 - t); }

    void apply(double openness) {
        openness_ = openness;
        const int full = body_ ? body_->sizeHint().height() : 0;
        setFixedHeight(qRound(full * openness));
        if (!body_) return;
        body_->setVisible(openness > 0);
        const double opacity = qBound(0.0, (openness - 0.4) / 0.6, 1.0);
        if (opacity >= 1.0) {
            body_->setGraphicsEffect(nullptr);
            return;
        }
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(body_->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(body_);
            body_->setGraphicsEffect(effect);
        }
        effect->setOpacity(opacity);
    }

    QWidget *body_;
    bool expanded_;
    double openness_ = 0;
    KitAnimation fade_;
};

QWidget *gap(QWidget *parent) {
    auto *g = new QWidget(parent);
    g->setObjectName(QStringLiteral("expansionPanelGap"));
    g->setFixedHeight(GlobalExpansionPanelList::gapHeight);
    return g;
}

} // namespace

GlobalExpansionPanelList::GlobalExpansionPanelList(QList<GlobalExpansionPanel> children,
                                                   std::function<void(int, bool)> expansionCallback,
                                                   QWidget *parent)
    : QWidget(parent), children_(std::move(children)), expansionCallback_(std::move(expansionCallback)) {
    setObjectName(QStringLiteral("globalExpansionPanelList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const auto &panel : children_)
        previous_.append(panel.isExpanded);
    build();
}

void GlobalExpansionPanelList::setChildren(QList<GlobalExpansionPanel> children) {
    previous_.clear();
    for (qsizetype i = 0; i < children.size(); ++i)
        previous_.append(i < children_.size() ? children_.at(i).isExpanded : children.at(i).isExpanded);
    children_ = std::move(children);
    build();
}

QWidget *GlobalExpansionPanelList::bodySlot(int index) const {
    return index >= 0 && index < bodySlots_.size() ? bodySlots_.at(index) : nullptr;
}

void GlobalExpansionPanelList::build() {
    QLayout *column = layout();
    while (QLayoutItem *item = column->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    elements_.clear();
    bodySlots_.clear();
    const ColorTheme &colors = currentColorTheme();

    for (qsizetype n = 0; n < children_.size(); ++n) {
        const int i = int(n);
        const GlobalExpansionPanel &panel = children_.at(n);
        const bool previousOpen = i > 0 && children_.at(n - 1).isExpanded;
        if (panel.isExpanded && i > 0 && !previousOpen) {
            QWidget *g = gap(this);
            column->addWidget(g);
            elements_.append({true, 2 * i - 1, g});
        } else if (i > 0 && !panel.isExpanded && !previousOpen) {
            // Two closed panels touch: a divider between them.
            column->addWidget(new GlobalHDividerWidget({.thickness = 1}, this));
        }

        auto *slice = new QWidget(this);
        slice->setObjectName(QStringLiteral("expansionPanel"));
        slice->setAutoFillBackground(true);
        QPalette palette = slice->palette();
        palette.setColor(QPalette::Window, colors.white);
        slice->setPalette(palette);
        auto *inner = new QVBoxLayout(slice);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(0);
        auto *arrow = new GlobalDropdownIcon(panel.isExpanded);
        arrow->setAccessibleDescription(panel.isExpanded ? QStringLiteral("Collapse")
                                                         : QStringLiteral("Expand"));
        const bool open = panel.isExpanded;
        auto toggle = [this, i, open] {
            if (!expansionCallback_) return;
            const auto callback = expansionCallback_; // the owner rebuilds the list
            callback(i, open);
        };
        QWidget *header = panel.headerBuilder ? panel.headerBuilder(arrow, toggle, open) : arrow;
        if (arrow->parent() == nullptr) arrow->deleteLater();
        header->setParent(slice);
        header->setMinimumHeight(headerMinHeight);
        inner->addWidget(header);
        auto *body = new BodySlot(panel.body, previous_.value(n, open), open, slice);
        inner->addWidget(body);
        bodySlots_.append(body);
        column->addWidget(slice);
        elements_.append({false, 2 * i, slice});

        if (panel.isExpanded && i + 1 < children_.size()) {
            QWidget *g = gap(this);
            column->addWidget(g);
            elements_.append({true, 2 * i + 1, g});
        }
    }
    // The sheet keeps its own height when its parent offers more.
    static_cast<QVBoxLayout *>(column)->addStretch(1);
    for (qsizetype n = 0; n < children_.size(); ++n)
        previous_[n] = children_.at(n).isExpanded;
}

} // namespace palvik
