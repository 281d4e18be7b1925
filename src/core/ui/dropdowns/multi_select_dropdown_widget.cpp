// The multi-select's face, menu, search rule and focus, and the customer group feed.
#include "core/ui/dropdowns/multi_select_dropdown_widget.h"

#include "api/device_context.h"
#include "core/color_theme.h"
#include "core/keys/key_router.h"
#include "core/time_source.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/route_host.h"
#include "data/repository/customer_group_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int menuRadius = 14;
const QColor chipBackground = QColor::fromRgba(0xFFE5E9FC);

class MultiSelectMenu : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), menuRadius, menuRadius);
        p.fillPath(path, currentColorTheme().white);
        p.setPen(currentColorTheme().enabledBorder);
        p.drawPath(path);
    }
};

} // namespace

MultiSelectDropdownCore::MultiSelectDropdownCore(QStringList labels, QString searchHintText, QWidget *parent)
    : QWidget(parent), labels_(std::move(labels)), searchHintText_(std::move(searchHintText)) {
    setFixedHeight(faceHeight);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 8, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setAttribute(Qt::WA_TransparentForMouseEvents);
    chips_ = new QWidget;
    chipRow_ = new QHBoxLayout(chips_);
    chipRow_->setContentsMargins(0, 0, 0, 0);
    chipRow_->setSpacing(4);
    scroll->setWidget(chips_);
    row->addWidget(scroll, 1);
    row->addWidget(new GlobalDropdownIcon(false, std::nullopt, this));
    KeyRouter &keys = KeyRouter::instance();
    keys.bindAction(this, KeyCombination(Qt::Key_Return), [this] { openMenu(); });
    keys.bindAction(this, KeyCombination(Qt::Key_Space), [this] { openMenu(); });
}

MultiSelectDropdownCore::~MultiSelectDropdownCore() {
    if (menuRoute_) menuRoute_->dismiss();
}

QStringList MultiSelectDropdownCore::faceTexts() const {
    QStringList out;
    for (QLabel *label : chips_->findChildren<QLabel *>()) out << label->text();
    return out;
}

void MultiSelectDropdownCore::rebuildFace() {
    while (QLayoutItem *item = chipRow_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList chosen = chosenLabels();
    if (chosen.isEmpty()) {
        auto *dash = new QLabel(QStringLiteral("-"), chips_);
        QPalette pal = dash->palette();
        pal.setColor(QPalette::WindowText, currentColorTheme().hint);
        dash->setPalette(pal);
        chipRow_->addWidget(dash);
    }
    for (const QString &text : chosen) {
        auto *label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        QFont f = label->font();
        f.setPixelSize(12);
        label->setFont(f);
        chipRow_->addWidget(new GlobalChipWidget(
            {.backgroundColor = chipBackground, .foregroundColor = currentColorTheme().primary, .child = label}, chips_));
    }
    chipRow_->addStretch();
}

void MultiSelectDropdownCore::resolveFocusItemIndex() {
    focusItemIndex_ = showsSearch() ? 0 : firstChosenIndex().value_or(0);
}

void MultiSelectDropdownCore::openMenu() {
    if (menu_) return;
    RouteHost *host = RouteHost::of(this);
    if (!host) return;
    auto *menu = new MultiSelectMenu;
    menu->setObjectName(QStringLiteral("multiSelectMenu"));
    auto *column = new QVBoxLayout(menu);
    column->setContentsMargins(1, menuRadius / 2, 1, menuRadius / 2);
    column->setSpacing(0);
    if (showsSearch()) {
        QLineEdit *search = dropDownSearchField(menu, searchBarHeight);
        search->setObjectName(QStringLiteral("multiSelectSearch"));
        search->setPlaceholderText(searchHintText_);
        connect(search, &QLineEdit::textChanged, this, [this] { applyFilter(); });
        column->addWidget(search);
        search_ = search;
    }
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(4, 0, 4, 0);
    rows->setSpacing(0);
    rows_.clear();
    QPointer<QWidget> focusRow;
    for (int i = 0; i < labels_.size(); ++i) {
        auto *title = new QLabel(labels_.at(i));
        title->setTextFormat(Qt::PlainText);
        auto styleTitle = [title](bool ticked) {
            QFont f = title->font();
            f.setWeight(ticked ? QFont::Medium : QFont::Normal);
            title->setFont(f);
            QPalette pal = title->palette();
            pal.setColor(QPalette::WindowText, ticked ? currentColorTheme().mainText : currentColorTheme().hint);
            title->setPalette(pal);
        };
        styleTitle(isTicked(i));
        auto *tile = new GlobalCheckboxListTileWidget(
            {.value = isTicked(i), .dense = true, .onChanged = [this, i, styleTitle](bool ticked) {
                 toggle(i, ticked);
                 // The tile shows what the chosen list now holds.
                 if (auto *tile = qobject_cast<GlobalCheckboxListTileWidget *>(rows_.value(i).data()))
                     tile->setValue(isTicked(i));
                 styleTitle(isTicked(i));
             },
             .title = title},
            list);
        tile->setFixedHeight(rowHeight);
        rows->addWidget(tile);
        rows_ << tile;
        if (i == focusItemIndex_) focusRow = tile->row();
    }
    rows->addStretch();
    auto *scroll = new QScrollArea(menu);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    const int wanted =
        std::min((showsSearch() ? searchBarHeight : 0) + int(labels_.size()) * rowHeight + menuRadius + 2, menuMaxHeight);
    KeyRouter::instance().bindAction(menu, KeyCombination(Qt::Key_Escape), [this] { closeMenu(); });

    QPointer<MultiSelectDropdownCore> self(this);
    RouteOptions options;
    options.name = QStringLiteral("MultiSelectDropdownMenu");
    options.barrierColor = Qt::transparent;
    options.place = [self, host, wanted](const QRect &area, QWidget *content) {
        if (!self) return QRect(area.center(), content->size());
        const QRect anchor(self->mapTo(host, QPoint(0, 0)), self->size());
        return dropDownMenuRect(anchor, anchor.left(), anchor.width(), wanted, area);
    };
    menu_ = menu;
    connect(menu, &QObject::destroyed, this, [this] {
        // The search field goes with the menu, so the next opening starts with no search text.
        menu_ = nullptr;
        search_ = nullptr;
        rows_.clear();
        resolveFocusItemIndex();
    });
    menuRoute_ = host->push(menu, std::move(options));
    TimeSource::current().schedule(focusDelayMs, [self, focusRow] {
        if (!self || !self->menu_) return;
        if (self->search_)
            self->search_->setFocus(Qt::OtherFocusReason);
        else if (focusRow)
            focusRow->setFocus(Qt::OtherFocusReason);
    });
}

void MultiSelectDropdownCore::closeMenu() {
    if (menuRoute_) menuRoute_->dismiss();
}

void MultiSelectDropdownCore::applyFilter() {
    const QString needle = search_ ? search_->text().toLower() : QString();
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_.at(i)) rows_.at(i)->setVisible(labels_.at(i).toLower().contains(needle));
}

void MultiSelectDropdownCore::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openMenu();
}

void MultiSelectDropdownCore::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(currentColorTheme().hint);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

FutureCustomerGroupMultiselectDropdownWidget::FutureCustomerGroupMultiselectDropdownWidget(
    CustomerGroupRepository &groups, FutureCustomerGroupMultiselectDropdownArgs args, QWidget *parent)
    : QWidget(parent) {
    auto build = [args](const CustomerGroupListResponse &response) -> QWidget * {
        MultiSelectDropdownArgs<CustomerGroup> a;
        a.items = response.items;
        for (const CustomerGroup &group : response.items)
            if (args.selectedCustomerGroupUids.contains(group.customerGroupUid)) a.selectedValues << group;
        a.itemLabel = [](const CustomerGroup &group) { return group.name; };
        a.searchHintText = AppLocalizations::current().searchCustomerGroups();
        a.onChanged = args.onChanged;
        return new MultiSelectDropdownWidget<CustomerGroup>(std::move(a));
    };
    auto failed = [](std::exception_ptr error) -> QWidget * {
        return new GlobalErrorWidget({.message = AppLocalizations::current().customerGroupsErrorCouldNotBeLoaded(),
                                      .subtitle = exceptionMessage(error),
                                      .showIcon = true});
    };
    auto *future = new GlobalFutureBuilderWidget<CustomerGroupListResponse>(
        groups.listCustomerGroups(requireDeviceContext().tenantUid(), std::nullopt, std::nullopt,
                                  QStringLiteral("name")),
        [] { return dropDownLoadingBox(false); }, build, failed, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(future);
}

MultiSelectDropdownWidget<CustomerGroup> *FutureCustomerGroupMultiselectDropdownWidget::dropDown() const {
    return findChild<MultiSelectDropdownWidget<CustomerGroup> *>();
}

} // namespace palvik
