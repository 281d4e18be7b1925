// The multi serial number dialog.
#include "features/serialnumber/multi_serialnumber_input_dialog/multi_serialnumber_input_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/focus/focus_search.h"
#include "core/keys/key_router.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_button_icon.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "features/serialnumber/multi_serialnumber_input_dialog/multi_serialnumber_input_cubit.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int bodyHeight = 500;

GlobalDialogArgs frame(const QString &title) {
    GlobalDialogArgs f;
    f.title = title;
    f.height = bodyHeight;
    f.child = new QWidget;
    return f;
}

SerialnumberItem itemOf(const MultiSerialnumberInputDialogArgs &args) {
    SerialnumberItem item;
    item.productUid = args.productUid;
    item.storeUid = args.storeUid;
    item.warehouseUid = args.warehouseUid;
    item.availabilityType = args.availabilityType;
    item.expectedQuantity = args.expectedQuantity;
    item.serialnumbers = args.serialnumbers;
    item.skipAvailabilityCheck = args.skipAvailabilityCheck;
    item.expectedSerialnumbers = args.expectedSerialnumbers;
    return item;
}

TextEditingValue withoutSpaces(const TextEditingValue &, const TextEditingValue &value) {
    QString text = value.text;
    text.remove(u' ');
    return TextEditingValue::atEnd(text);
}

} // namespace

QString MultiSerialnumberInputDialog::confirmLabel(int count, std::optional<qint64> expectedQuantity) {
    const AppLocalizations &t = AppLocalizations::current();
    QString counted = QString::number(count);
    if (expectedQuantity) counted += u'/' + QString::number(*expectedQuantity / 100);
    return t.confirm() + QStringLiteral(" (") + counted + u' ' + t.piecesAbbr() + u')';
}

MultiSerialnumberInputDialog::MultiSerialnumberInputDialog(MultiSerialnumberInputDialogArgs args,
                                                           WarehouseRepository &warehouses, QWidget *parent)
    : GlobalDialog(frame(args.title), parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("MultiSerialnumberInputDialog"));
    cubit_ = new MultiSerialnumberInputCubit(itemOf(args_), warehouses, this);
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<MultiSerialnumberInputDialog> self(this);

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto *newRow = new QHBoxLayout;
    newRow->setSpacing(12);
    GlobalTextFieldArgs field;
    field.autofocus = true;
    field.label = t.serialnumberInputHintText();
    field.inputFormatters = {withoutSpaces};
    field.leaveOnArrowDown = true;
    field.validator = [self](const QString &text) -> std::optional<QString> {
        if (self && self->cubit_->state().isDuplicate(text))
            return AppLocalizations::current().theSerialnumberIsAlreadyAdded();
        return std::nullopt;
    };
    field.onChanged = [self](const QString &) {
        if (self) self->render();
    };
    field.onSubmitted = [self](const QString &) {
        if (self) self->addNewNumber();
    };
    newField_ = new GlobalTextFieldWidget(std::move(field));
    newField_->setObjectName(QStringLiteral("newSerialnumberField"));
    newRow->addWidget(newField_, 1);
    GlobalButtonArgs add;
    add.label = t.add();
    add.onPressed = [self] {
        if (self) self->addNewNumber();
    };
    add_ = new GlobalButtonSecondary(std::move(add));
    add_->setObjectName(QStringLiteral("addSerialnumberButton"));
    newRow->addWidget(add_, 0, Qt::AlignTop);
    column->addLayout(newRow);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The arrows go from field to field; the area around the rows is no stop of its own.
    scroll->setFocusPolicy(Qt::NoFocus);
    rowsBox_ = new QWidget;
    rows_ = new QVBoxLayout(rowsBox_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(8);
    rows_->addStretch(1);
    scroll->setWidget(rowsBox_);
    column->addWidget(scroll, 1);

    confirm_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {}, confirmLabel(0, args_.expectedQuantity));
    confirm_->setObjectName(QStringLiteral("confirmSerialnumbersButton"));
    column->addWidget(confirm_);
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        KeyRouter::instance().bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });

    cubit_->listen(this, [self](const MultiSerialnumberInputState &previous, const MultiSerialnumberInputState &) {
        if (!self) return;
        if (previous.serialnumbers.size() != self->cubit_->state().serialnumbers.size()) self->rebuildRows();
        self->render();
    });
    rebuildRows();
    render();
}

MultiSerialnumberInputDialog::~MultiSerialnumberInputDialog() { cubit_->close(); }

bool MultiSerialnumberInputDialog::canConfirm() const {
    const qint64 count = cubit_->state().serialnumbers.size();
    return !args_.expectedQuantity || count == *args_.expectedQuantity / 100;
}

void MultiSerialnumberInputDialog::rebuildRows() {
    const bool hadRowFocus = std::any_of(rowFields_.cbegin(), rowFields_.cend(),
                                         [](GlobalTextFieldWidget *f) { return f->hasFocusFlag(); });
    for (GlobalTextFieldWidget *f : std::as_const(rowFields_))
        f->parentWidget()->deleteLater();
    rowFields_.clear();
    const AppLocalizations &t = AppLocalizations::current();
    const QStringList numbers = cubit_->state().serialnumbers;
    QPointer<MultiSerialnumberInputDialog> self(this);
    for (int position = 0; position < numbers.size(); ++position) {
        const int index = int(numbers.size()) - 1 - position;
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        GlobalButtonIconArgs remove;
        remove.icon = Icons::deleteOutline;
        remove.destructive = true;
        remove.onPressed = [self, index] {
            if (self) self->cubit_->onSerialnumberDeleted(index);
        };
        auto *removeButton = new GlobalButtonIcon(std::move(remove));
        removeButton->setFixedSize(48, 48);
        removeButton->setFocusPolicy(Qt::NoFocus);
        line->addWidget(removeButton, 0, Qt::AlignTop);

        GlobalTextFieldArgs field;
        field.initialValue = numbers[index];
        field.label = t.serialnumber() + QStringLiteral(" #") + QString::number(index + 1);
        field.required = true;
        field.requiredErrorText = t.fieldIsRequired();
        field.autovalidateMode = AutovalidateMode::onUserInteraction;
        field.leaveOnArrowDown = true;
        field.leaveOnArrowUp = true;
        field.textInputAction = TextInputAction::next;
        field.validator = [self, position](const QString &text) -> std::optional<QString> {
            if (self && self->cubit_->state().hasDuplicate(position, text))
                return AppLocalizations::current().theSerialnumberMustBeUnique();
            return std::nullopt;
        };
        field.onChanged = [self, index](const QString &text) {
            if (self) self->cubit_->onSerialnumberChanged(index, text);
        };
        field.suffixBuilder = [](bool hasFocus) -> QWidget * {
            if (!hasFocus) return nullptr;
            auto *hint = new QLabel(ShortcutsHelper::defined().remove.label());
            hint->setTextFormat(Qt::PlainText);
            return hint;
        };
        auto *input = new GlobalTextFieldWidget(std::move(field));
        input->setObjectName(QStringLiteral("serialnumberRow%1").arg(index));
        KeyRouter::instance().bindAction(input, ShortcutsHelper::defined().remove.activator(), [self, index] {
            if (self) self->cubit_->onSerialnumberDeleted(index);
        });
        QPointer<QWidget> node(input->focusNode());
        KeyRouter::instance().bindAction(input, KeyCombination(Qt::Key_Return), [node] {
            if (node) moveFocusInDirection(node, FocusDirection::down);
        });
        line->addWidget(input, 1);
        rows_->insertWidget(rows_->count() - 1, row);
        rowFields_ << input;
    }
    if (hadRowFocus) newField_->focusNode()->setFocus();
}

void MultiSerialnumberInputDialog::render() {
    const MultiSerialnumberInputState &s = cubit_->state();
    const auto &check = s.checkAvailabilityState;
    const std::optional<CheckAvailabilityError> error = check.isError() ? check.error : std::nullopt;
    newField_->setWorking(check.isInProgress());
    newField_->setErrorText(error && !error->index ? std::optional<QString>(error->message) : std::nullopt);
    const int count = int(s.serialnumbers.size());
    for (int position = 0; position < rowFields_.size(); ++position) {
        const int index = count - 1 - position;
        rowFields_[position]->setErrorText(error && error->index == index ? std::optional<QString>(error->message)
                                                                          : std::nullopt);
    }
    // A field's height for a width leaves its error line out; its own hint holds it.
    newField_->setMinimumHeight(newField_->sizeHint().height());
    for (GlobalTextFieldWidget *f : std::as_const(rowFields_))
        f->setMinimumHeight(f->sizeHint().height());
    add_->setButtonDisabled(newField_->text().isEmpty());
    confirm_->setLabel(confirmLabel(count, args_.expectedQuantity));
    confirm_->setButtonDisabled(!canConfirm());
}

void MultiSerialnumberInputDialog::addNewNumber() {
    const QString text = newField_->text();
    if (text.isEmpty()) return;
    if (!newField_->validate()) return;
    newField_->setText(QString());
    for (GlobalTextFieldWidget *f : std::as_const(rowFields_))
        f->validate();
    cubit_->onSerialnumberAdded(text);
    render();
}

void MultiSerialnumberInputDialog::submit() {
    if (!canConfirm()) return;
    bool valid = true;
    for (GlobalTextFieldWidget *f : std::as_const(rowFields_))
        valid = f->validate() && valid;
    if (!valid) return;
    if (Route *r = route()) r->pop(MultiSerialnumberInputDialogResult{cubit_->state().serialnumbers});
}

QCoro::Task<std::optional<MultiSerialnumberInputDialogResult>>
MultiSerialnumberInputDialog::open(QWidget *from, MultiSerialnumberInputDialogArgs args) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    auto *dialog = new MultiSerialnumberInputDialog(std::move(args), scope->repositories().warehouseRepository());
    co_return co_await GlobalDialog::open<MultiSerialnumberInputDialogResult>(
        from, dialog, QStringLiteral("MultiSerialnumberInputDialog"));
}

MultiSerialnumberInputTableCellWidget::MultiSerialnumberInputTableCellWidget(MultiSerialnumberInputTableCellArgs args,
                                                                             QWidget *parent)
    : GlobalPressable(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("MultiSerialnumberInputTableCell"));
    setFocusPolicy(Qt::StrongFocus);
    QPointer<MultiSerialnumberInputTableCellWidget> self(this);
    connect(this, &QAbstractButton::clicked, this, [self] {
        if (self) self->openDialog();
    });
}

void MultiSerialnumberInputTableCellWidget::setSerialnumbers(QStringList serialnumbers) {
    args_.serialnumbers = std::move(serialnumbers);
    update();
}

QSize MultiSerialnumberInputTableCellWidget::sizeHint() const { return {64, 40}; }

void MultiSerialnumberInputTableCellWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
    p.setPen(palette().color(QPalette::WindowText));
    if (args_.serialnumbers.isEmpty()) {
        p.setFont(iconFont(20));
        p.drawText(rect(), Qt::AlignCenter, iconText(Icons::editOutline));
        return;
    }
    p.drawText(rect(), Qt::AlignCenter, u'#' + QString::number(args_.serialnumbers.size()));
}

QCoro::Task<> MultiSerialnumberInputTableCellWidget::openDialog() {
    QPointer<MultiSerialnumberInputTableCellWidget> self(this);
    MultiSerialnumberInputDialogArgs args;
    args.availabilityType = AvailabilityTypeENUM::deliver;
    args.productUid = args_.productUid;
    args.serialnumbers = args_.serialnumbers;
    args.storeUid = args_.storeUid;
    args.title = args_.productName;
    args.warehouseUid = args_.warehouseUid;
    const std::optional<MultiSerialnumberInputDialogResult> answer =
        co_await MultiSerialnumberInputDialog::open(this, std::move(args));
    if (!self || !answer) co_return;
    if (self->args_.onChanged) self->args_.onChanged(answer->serialnumbers);
}

} // namespace palvik
