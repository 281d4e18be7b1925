// SaleAppNavBarWidget.
#include "pages/sale/keyboard/features/nav_bar/sale_app_nav_bar_widget.h"

#include "app/bottom_nav_bar_tab_widget.h"
#include "core/color_theme.h"
#include "core/keys/key_router.h"
#include "features/till/till_cubit.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace palvik {

namespace {

// The 16 px circle with a 1 px border after the till tab's label.
class TillStatusDot : public QWidget {
public:
    explicit TillStatusDot(QWidget *parent = nullptr) : QWidget(parent) { setFixedSize(16, 16); }
    void setColor(const QColor &color) {
        color_ = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(currentColorTheme().onSurface, 1));
        painter.setBrush(color_);
        painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    }

private:
    QColor color_;
};

} // namespace

QColor tillStatusDotColor(std::optional<TillStatusENUM> status) {
    if (status == TillStatusENUM::open) return QColor::fromRgba(0xFF089F3F);
    if (status == TillStatusENUM::closedNotCounted) return QColor::fromRgba(0xFFF78707);
    return QColor::fromRgba(0xFFD5110F);
}

SaleAppNavBarWidget::SaleAppNavBarWidget(std::function<void(SaleNavBarTabENUM)> onTab, std::function<void()> onArrowUp,
                                         TillCubit *till, QWidget *parent)
    : QWidget(parent), till_(till) {
    setObjectName(QStringLiteral("SaleAppNavBarWidget"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, currentColorTheme().surface);
    setPalette(pal);

    const AppLocalizations &l10n = AppLocalizations::current();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *dot = new TillStatusDot;
    tillDot_ = dot;
    const auto add = [&](SaleNavBarTabENUM value, const QString &label, QWidget *trailing = nullptr) {
        auto *tab = new BottomNavBarTabWidget(label, value == SaleNavBarTabENUM::sale,
                                              [onTab, value] { onTab(value); }, trailing, this);
        tab->setObjectName(QStringLiteral("SaleNavBarTab%1").arg(int(value)));
        tabs_ << qMakePair(value, tab);
        row->addWidget(tab);
    };
    add(SaleNavBarTabENUM::sale, l10n.sale());
    add(SaleNavBarTabENUM::parked, l10n.parked());
    add(SaleNavBarTabENUM::confirmed, l10n.confirmed());
    add(SaleNavBarTabENUM::settled, l10n.settled());
    add(SaleNavBarTabENUM::returnExchange, l10n.returnOrExchange());
    row->addStretch(1);
    add(SaleNavBarTabENUM::more, l10n.more());
    add(SaleNavBarTabENUM::till, l10n.till(), dot);
    lastFocused_ = tab(SaleNavBarTabENUM::sale);

    // The bar hears the tabs' keys after their own handlers: only Arrow Up is its own.
    KeyRouter::instance().setKeyHandler(this, [onArrowUp](QKeyEvent *event) {
        const KeyCombination key = KeyCombination::of(*event);
        if (key.modifiers != Qt::NoModifier || key.key != Qt::Key_Up) return KeyResult::ignored;
        if (event->type() == QEvent::KeyPress && onArrowUp) onArrowUp();
        return KeyResult::handled;
    });
    for (const auto &[value, t] : tabs_) t->installEventFilter(this);

    if (till_) till_->listen(this, [this](const TillState &, const TillState &) { followTill(); });
    followTill();
}

bool SaleAppNavBarWidget::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn)
        if (auto *t = qobject_cast<BottomNavBarTabWidget *>(watched)) lastFocused_ = t;
    return QWidget::eventFilter(watched, event);
}

void SaleAppNavBarWidget::followTill() {
    std::optional<TillStatusENUM> status;
    if (till_ && till_->state().tillData.data) status = till_->state().tillData.data->cashReport.status;
    dotColor_ = tillStatusDotColor(status);
    static_cast<TillStatusDot *>(tillDot_)->setColor(dotColor_);
}

void SaleAppNavBarWidget::requestFocus() {
    BottomNavBarTabWidget *target = lastFocused_ ? lastFocused_.data() : tab(SaleNavBarTabENUM::sale);
    if (target) target->setFocus(Qt::OtherFocusReason);
}

BottomNavBarTabWidget *SaleAppNavBarWidget::tab(SaleNavBarTabENUM value) const {
    for (const auto &[v, t] : tabs_)
        if (v == value) return t;
    return nullptr;
}

} // namespace palvik
