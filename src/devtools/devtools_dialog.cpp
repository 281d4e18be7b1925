// The developer tools dialog: its title, its parts and how each follows the state, and opening it
// once at a time.
#include "devtools/devtools_dialog.h"

#include "core/color_theme.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_pressable.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/kit_device_services.h"
#include "core/ui/rich_text_builder.h"
#include "devtools/http_log_item_details_widget.h"
#include "devtools/http_log_item_open/http_log_item_open_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace palvik {

namespace {

// A selectable filter chip; its selection follows the state, never its own clicks.
class FilterChip : public GlobalPressable {
public:
    explicit FilterChip(const QString &text, QWidget *parent = nullptr) : GlobalPressable(parent) {
        setText(text);
        setObjectName(QStringLiteral("filterChip:") + text);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        QFont f = font();
        f.setWeight(QFont::DemiBold);
        setFont(f);
    }
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 24, 28};
    }

protected:
    void nextCheckState() override {}
    void paintEvent(QPaintEvent *) override {
        const ColorTheme &colors = currentColorTheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = isChecked() ? colors.primary : colors.white;
        if (!isChecked() && (isHovered() || hasFocus())) fill = colors.focusedBackground();
        p.setPen(QPen(isChecked() ? colors.primary : colors.enabledBorder, 1));
        p.setBrush(fill);
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        p.setPen(isChecked() ? colors.white : colors.mainText);
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

QString statusCodeLabel(HTTPStatusCode code) {
    return code == HTTPStatusCode::error ? QStringLiteral("ERROR") : QStringLiteral("SUCCESS");
}

constexpr HTTPStatusCode statusCodes[] = {HTTPStatusCode::error, HTTPStatusCode::success};
constexpr Method methods[] = {Method::HEAD, Method::GET,   Method::POST,
                              Method::PUT,  Method::PATCH, Method::DELETE};

QString cardKey(const HTTPLogEntry &entry) {
    return entry.id + u'#' + QString::number(entry.groupCount.value_or(0));
}

bool devtoolsDialogOpen() {
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String(devtoolsDialogKey) ||
            top->findChild<QWidget *>(QLatin1String(devtoolsDialogKey)))
            return true;
    return false;
}

} // namespace

QString devtoolsDialogTitle() {
    if (KitDeviceServices *services = KitDeviceServices::current())
        if (const auto names = services->tenantAndStoreNames())
            return QStringLiteral("Devtools (%1 - %2)").arg(names->first, names->second);
    return QStringLiteral("Devtools");
}

DevtoolsDialog::DevtoolsDialog(DevtoolsCubit *cubit, QWidget *parent) : QWidget(parent), cubit_(cubit) {
    cubit_->setParent(this);
    setObjectName(QStringLiteral("devtoolsDialogBody"));
    const TextTheme text = currentTextTheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // The search, with the application's arrow and Enter moves.
    search_ = new GlobalTextFieldWidget(
        {.autofocus = true, .label = QStringLiteral("Search"), .onChanged = [this](const QString &q) {
             cubit_->onSearchChanged(q);
         }});
    auto *searchRow = new QWidget;
    auto *searchLayout = new QVBoxLayout(searchRow);
    searchLayout->setContentsMargins(16, 12, 16, 0);
    searchLayout->addWidget(search_);
    column->addWidget(
        new GlobalKeyboardTraversalWidget(searchRow, {.handleEnter = true,
                                                      .handleArrowLeft = false,
                                                      .handleArrowRight = false,
                                                      .mode = KeyboardTraversalModeENUM::direction}));

    // Filters, then the switches at the right end.
    auto *filters = new QHBoxLayout;
    filters->setContentsMargins(16, 0, 16, 0);
    filters->setSpacing(8);
    filters->addWidget(plainLabel(QStringLiteral("Response"), text.titleSmall));
    for (HTTPStatusCode code : statusCodes) {
        auto *chip = new FilterChip(statusCodeLabel(code));
        connect(chip, &QAbstractButton::clicked, this,
                [this, code] { cubit_->onStatusCodeFilterToggled(code); });
        chips_.insert(chip->text(), chip);
        filters->addWidget(chip);
    }
    filters->addSpacing(16);
    filters->addWidget(plainLabel(QStringLiteral("Methods"), text.titleSmall));
    for (Method method : methods) {
        auto *chip = new FilterChip(methodName(method));
        connect(chip, &QAbstractButton::clicked, this,
                [this, method] { cubit_->onMethodFilterToggled(method); });
        chips_.insert(chip->text(), chip);
        filters->addWidget(chip);
    }
    filters->addStretch();
    group_ =
        new GlobalCheckboxWidget({.onChanged = [this](bool) { cubit_->onToggleGroupIdenticalRequests(); },
                                  .value = cubit_->state().groupIdenticalRequests,
                                  .label = QStringLiteral("Group identical requests")});
    pause_ = new GlobalCheckboxWidget({.onChanged =
                                           [this](bool paused) {
                                               if (paused)
                                                   cubit_->onLoggingPaused();
                                               else
                                                   cubit_->onLoggingResumed();
                                           },
                                       .value = !cubit_->state().isLoggingEnabled,
                                       .label = QStringLiteral("Pause logging")});
    switches_ = new QWidget;
    auto *switchRow = new QHBoxLayout(switches_);
    switchRow->setContentsMargins(0, 0, 0, 0);
    switchRow->setSpacing(8);
    switchRow->addWidget(group_);
    switchRow->addWidget(pause_);
    filters_ = filters;
    filters->addWidget(switches_);
    column->addLayout(filters);

    auto *clearRow = new QHBoxLayout;
    clearRow_ = clearRow;
    clearRow->setContentsMargins(16, 0, 16, 0);
    clearRow->addStretch();
    clearHolder_ = new QWidget;
    (new QHBoxLayout(clearHolder_))->setContentsMargins(0, 0, 0, 0);
    clearRow->addWidget(clearHolder_);
    column->addLayout(clearRow);

    // The list.
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("devtoolsList"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listContent_ = new QWidget;
    listLayout_ = new QVBoxLayout(listContent_);
    listLayout_->setContentsMargins(16, 4, 16, 16);
    listLayout_->setSpacing(6);
    listLayout_->addStretch();
    scroll_->setWidget(listContent_);
    shadows_ = new GlobalScrollShadowWidget(scroll_);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { buildMoreWhenNearTheEnd(); });
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { buildMoreWhenNearTheEnd(); });
    column->addWidget(shadows_, 1);

    showChips(cubit_->state().filter);
    showClearButton(cubit_->state().totalLogsCount());
    showLogs(cubit_->state().logs);
    cubit_->listen(this, [this](const DevtoolsState &previous, const DevtoolsState &current) {
        onState(&previous, current);
    });
}

DevtoolsDialog::~DevtoolsDialog() { cubit_->close(); }

void DevtoolsDialog::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // Where the filter row has no room for them, the switches go to the start of the next row.
    const bool inFilterRow = filters_->indexOf(switches_) >= 0;
    const bool fits = width() >= switchesInRowFrom;
    if (fits == inFilterRow) return;
    if (fits) {
        clearRow_->removeWidget(switches_);
        filters_->addWidget(switches_);
    } else {
        filters_->removeWidget(switches_);
        clearRow_->insertWidget(0, switches_);
    }
}

void DevtoolsDialog::onState(const DevtoolsState *previous, const DevtoolsState &current) {
    if (previous->filter != current.filter) showChips(current.filter);
    if (previous->groupIdenticalRequests != current.groupIdenticalRequests) {
        ++rebuilds_.group;
        group_->setValue(current.groupIdenticalRequests);
    }
    if (previous->isLoggingEnabled != current.isLoggingEnabled) {
        ++rebuilds_.pause;
        pause_->setValue(!current.isLoggingEnabled);
    }
    if (previous->totalLogsCount() != current.totalLogsCount()) showClearButton(current.totalLogsCount());
    showLogs(current.logs);
}

QAbstractButton *DevtoolsDialog::filterChip(const QString &label) const { return chips_.value(label); }

void DevtoolsDialog::showChips(const HTTPLogFilter &filter) {
    ++rebuilds_.chips;
    for (HTTPStatusCode code : statusCodes)
        chips_.value(statusCodeLabel(code))->setChecked(filter.statusCodes.contains(code));
    for (Method method : methods)
        chips_.value(methodName(method))->setChecked(filter.methods.contains(method));
}

void DevtoolsDialog::showClearButton(int count) {
    ++rebuilds_.clear;
    const bool hadFocus = clear_ && clear_->hasFocus();
    if (clear_) {
        clear_->hide();
        clear_->deleteLater();
    }
    auto *button = new GlobalButtonText({.label = QStringLiteral("Clear logs (%1)").arg(count),
                                         .onPressed = [this] { cubit_->onClearLogs(); }});
    button->setObjectName(QStringLiteral("clearLogs"));
    clearHolder_->layout()->addWidget(button);
    clear_ = button;
    if (hadFocus) button->setFocus(Qt::OtherFocusReason);
}

void DevtoolsDialog::showLogs(const QList<HTTPLogEntry> &logs) {
    ++rebuilds_.list;
    logs_ = logs;
    // Cards are made as the list is scrolled towards them; what was reached stays made.
    buildCards(std::max<qsizetype>(cardBatch, order_.size()));
}

void DevtoolsDialog::buildCards(qsizetype count) {
    count = std::min(count, logs_.size());
    QHash<QString, HTTPLogItemDetailsWidget *> previous = std::move(cards_);
    cards_.clear();
    order_.clear();
    while (QLayoutItem *item = listLayout_->takeAt(0))
        delete item;
    for (qsizetype i = 0; i < count; ++i) {
        const HTTPLogEntry &entry = logs_.at(i);
        const QString key = cardKey(entry);
        HTTPLogItemDetailsWidget *card = previous.take(key);
        if (!card) {
            card = new HTTPLogItemDetailsWidget(
                entry, [this, entry] { HTTPLogItemOpenDialog::open(this, entry); }, listContent_);
        }
        listLayout_->addWidget(card);
        cards_.insert(key, card);
        order_.append(card);
    }
    listLayout_->addStretch();
    for (HTTPLogItemDetailsWidget *gone : std::as_const(previous)) {
        gone->hide();
        gone->deleteLater();
    }
}

void DevtoolsDialog::buildMoreWhenNearTheEnd() {
    const QScrollBar *bar = scroll_->verticalScrollBar();
    if (order_.size() >= logs_.size() || bar->value() < bar->maximum() - cardLookAheadPx) return;
    buildCards(order_.size() + cardBatch);
}

QList<HTTPLogItemDetailsWidget *> DevtoolsDialog::cards() const { return order_; }

QCoro::Task<> openDevtoolsDialog(QWidget *from) {
    if (devtoolsDialogOpen()) co_return;
    auto *cubit = new DevtoolsCubit;
    cubit->onInit();
    GlobalDialogArgs args;
    args.title = devtoolsDialogTitle();
    args.fullWidth = true;
    args.expanded = true;
    args.contentPadding = QMargins(0, 0, 0, 0);
    args.child = new DevtoolsDialog(cubit);
    auto *dialog = new GlobalDialog(std::move(args));
    dialog->setObjectName(QLatin1String(devtoolsDialogKey));
    co_await GlobalDialog::open<bool>(from, dialog);
}

} // namespace palvik
