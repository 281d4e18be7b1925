// The single value entry: the "Select" button and its picker, the value's row with its clear
// button, and the focus handed on after the owner's rebuild.
#include "core/ui/list/single_value_filter_list_item.h"

#include "core/color_theme.h"
#include "core/ui/global_border_when_focused_widget.h"
#include "core/ui/global_button_icon.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_custom_list_tile_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_filter_list_item.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>

namespace palvik {

namespace {

constexpr char32_t closeSymbol = 0xE5CD;

enum class Focused { none, header, choose, value, clear };

} // namespace

SingleValueFilterListItemBase::SingleValueFilterListItemBase(QWidget *parent)
    : FilterEntryPanelWidget(parent) {
    setObjectName(QStringLiteral("singleValueFilterListItem"));
}

bool SingleValueFilterListItemBase::clearButtonHasFocus() const {
    return clearBorder_ && clearBorder_->hasPrimaryFocus();
}

QWidget *SingleValueFilterListItemBase::valueView(QWidget *leading, const QString &name) {
    auto *view = new QWidget;
    auto *row = new QHBoxLayout(view);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(12);
    leading->setParent(view);
    row->addWidget(leading, 0, Qt::AlignVCenter);
    auto *label = new GlobalElidedLabel(name, 1, view);
    label->setObjectName(QStringLiteral("singleValueName"));
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(label, 1, Qt::AlignVCenter);
    return view;
}

void SingleValueFilterListItemBase::start() {
    setExpanded(content().hasValue);
    rebuild();
}

QWidget *SingleValueFilterListItemBase::buildBody(bool hasValue) {
    choose_ = nullptr;
    valueRow_ = nullptr;
    clear_ = nullptr;
    clearBorder_ = nullptr;
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("singleValueFilterBody"));
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(8, 0, 8, 8);
    row->setSpacing(8);
    if (!hasValue) {
        choose_ = new GlobalButtonText({.label = AppLocalizations::current().choose(),
                                        .onPressed = [this] { onChoose(); },
                                        .leftAligned = true});
        row->addWidget(choose_, 0, Qt::AlignLeft);
        row->addStretch(1);
        return body;
    }
    valueRow_ =
        new GlobalCustomListTileWidget({.onTap = [this] { openValue(); }, .content = makeValueView()});
    row->addWidget(valueRow_, 1);
    clear_ = new GlobalButtonIcon({.icon = closeSymbol, .onPressed = [this] { clearValue(); }});
    clearBorder_ = new GlobalBorderWhenFocusedWidget(clear_, clear_, currentColorTheme().primaryDark);
    row->addWidget(clearBorder_, 0, Qt::AlignVCenter);
    return body;
}

void SingleValueFilterListItemBase::rebuild() {
    Focused focused = Focused::none;
    if (QWidget *now = QApplication::focusWidget()) {
        if (headerHasFocus())
            focused = Focused::header;
        else if (now == choose_)
            focused = Focused::choose;
        else if (valueRow_ && (now == valueRow_ || valueRow_->isAncestorOf(now)))
            focused = Focused::value;
        else if (now == clear_)
            focused = Focused::clear;
    }
    const Content c = content();
    showPanel(c.title, c.activeCount, false, buildBody(c.hasValue));

    // A picked value takes over the focus of the button; a cleared one hands it to the button.
    switch (focused) {
    case Focused::none:
        break;
    case Focused::header:
        focusWhenShown(header()->row());
        break;
    case Focused::choose:
    case Focused::value:
        focusWhenShown(choose_ ? static_cast<QWidget *>(choose_) : valueRow_);
        break;
    case Focused::clear:
        focusWhenShown(clear_ ? static_cast<QWidget *>(clear_) : choose_);
        break;
    }
}

QCoro::Task<> SingleValueFilterListItemBase::onChoose() {
    QPointer<SingleValueFilterListItemBase> self(this);
    const bool picked = co_await pickValue();
    if (!self || !picked) co_return;
    if (!isExpanded()) {
        setExpanded(true);
        rebuild();
    }
}

} // namespace palvik
