// The pager's three parts and its tip line.
#include "core/ui/global_search_results_pager_widget.h"

#include "core/color_theme.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace palvik {

namespace {


constexpr char32_t arrowBack = 0xE5C4;
constexpr char32_t arrowForward = 0xE5C8;

// A group of labels that calls back on a click and takes no focus.
class ClickGroup final : public QWidget {
public:
    ClickGroup(std::function<void()> onClick, QWidget *parent) : QWidget(parent), onClick_(std::move(onClick)) {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        QSizePolicy policy = sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        setSizePolicy(policy);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override {
        pressed_ = event->button() == Qt::LeftButton;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override {
        event->accept();
        if (std::exchange(pressed_, false) && rect().contains(event->position().toPoint()) && onClick_) onClick_();
    }

private:
    std::function<void()> onClick_;
    bool pressed_ = false;
};

} // namespace

GlobalSearchResultsPagerWidget::GlobalSearchResultsPagerWidget(GlobalSearchResultsPagerArgs args, QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &l10n = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    const TextStyle body = text.bodyMedium;
    const TextStyle hint = TextThemeX::shortcutLabel(text);
    const QColor iconColor = currentColorTheme().mainText;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(4);
    auto *line = new QHBoxLayout;
    line->setSpacing(0);
    column->addLayout(line);

    // The groups are children before their visibility is set: a parentless widget that is
    // shown becomes a window of its own.
    previous_ = new ClickGroup(args.onPrevious, this);
    auto *left = new QHBoxLayout(previous_);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(6);
    left->addWidget(iconLabel(arrowBack, 18, iconColor));
    left->addWidget(plainLabel(QStringLiteral("[") + l10n.arrowLeft() + QStringLiteral("]"), hint));
    left->addWidget(plainLabel(l10n.page() + QStringLiteral(" ") + QString::number(args.prevPageNumber.value_or(0)), body));
    left->addStretch();
    previous_->setVisible(args.prevPageNumber.has_value());
    line->addWidget(previous_, 1);

    centre_ = plainLabel(l10n.showingPageOf(args.pageNumber, args.totalPageCount), body);
    centre_->setAlignment(Qt::AlignCenter);
    line->addWidget(centre_, 1);

    next_ = new ClickGroup(args.onNext, this);
    auto *right = new QHBoxLayout(next_);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(6);
    right->addStretch();
    right->addWidget(plainLabel(l10n.page() + QStringLiteral(" ") + QString::number(args.nextPageNumber.value_or(0)), body));
    right->addWidget(plainLabel(QStringLiteral("[") + l10n.arrowRight() + QStringLiteral("]"), hint));
    right->addWidget(iconLabel(arrowForward, 18, iconColor));
    next_->setVisible(args.nextPageNumber.has_value());
    line->addWidget(next_, 1);

    tip_ = plainLabel(args.nextPageNumber ? l10n.listFetchMoreTip() : l10n.listNoMoreResultsTip(),
                      text.bodySmall.withColor(currentColorTheme().secondaryText));
    tip_->setAlignment(Qt::AlignCenter);
    column->addWidget(tip_);
}

} // namespace palvik
