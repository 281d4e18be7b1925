// The dialog frame: the close button, closing when not closable, key layers inside the body,
// widths, margins with and without an on-screen keyboard, header colours, and screenshots.
#include "core/color_theme.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/keyboard_inset.h"
#include "support/run_task.h"
#include "support/screenshot.h"
#include "ui_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

QWidget *fieldBody(QLineEdit **field = nullptr, QSize size = {}) {
    auto *body = new QWidget;
    if (size.isValid()) body->setMinimumSize(size);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *edit = new QLineEdit(body);
    layout->addWidget(edit);
    if (field) *field = edit;
    return body;
}

class GlobalDialogTest : public UiTest {
protected:
    Route *open(GlobalDialogArgs args) {
        if (!args.child && !args.builder) args.child = fieldBody();
        dialog = new GlobalDialog(std::move(args));
        route = GlobalDialog::push(root.pageField, dialog);
        settle();
        return route;
    }
    bool isOpen() const { return route && route->isPending(); }

    QPointer<GlobalDialog> dialog;
    QPointer<Route> route;
};

TEST_F(GlobalDialogTest, OpenGivesWhatTheDialogIsPoppedWithOrNoneWhenClosed) {
    auto popped = GlobalDialog::open<int>(root.pageField, new GlobalDialog({.title = QStringLiteral("A"), .child = fieldBody()}));
    ASSERT_NE(root.host->topRoute(), nullptr);
    root.host->topRoute()->pop(7);
    EXPECT_EQ(runTask(std::move(popped)), 7);

    auto closed = GlobalDialog::open<int>(root.pageField, new GlobalDialog({.title = QStringLiteral("B"), .child = fieldBody()}));
    settle();
    tap(Qt::Key_Escape);
    EXPECT_EQ(runTask(std::move(closed)), std::nullopt);
}

TEST_F(GlobalDialogTest, NotClosableWithATitleHasNoCloseButtonAndIgnoresEveryWay) {
    open({.title = QStringLiteral("Busy"), .canClose = false});
    EXPECT_EQ(dialog->closeButton(), nullptr);
    tap(Qt::Key_Escape);
    tap(Qt::Key_F1);
    clickAt(route, {5, 5});
    dialog->requestClose();
    EXPECT_TRUE(isOpen());
}

TEST_F(GlobalDialogTest, NotClosableWithACustomHeaderShowsTheButtonThatDoesNothing) {
    open({.header = new QLabel(QStringLiteral("Custom")), .canClose = false});
    ASSERT_NE(dialog->closeButton(), nullptr);
    click(dialog->closeButton());
    EXPECT_TRUE(isOpen());
}

TEST_F(GlobalDialogTest, TheCloseButtonNeverTakesTheFocus) {
    QLineEdit *field = nullptr;
    open({.title = QStringLiteral("Edit"), .child = fieldBody(&field)});
    EXPECT_EQ(dialog->closeButton()->focusPolicy(), Qt::NoFocus);
    ASSERT_EQ(QApplication::focusWidget(), field);
    tap(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), field);
    click(dialog->closeButton());
    EXPECT_FALSE(isOpen());
}

TEST_F(GlobalDialogTest, AKeyLayerInsideTheBodyGetsEscapeFirst) {
    QLineEdit *field = nullptr;
    QWidget *body = fieldBody(&field);
    int inner = 0;
    new GlobalCallbackShortcuts(body, {{KeyCombination(Qt::Key_Escape), [&inner] { ++inner; }}});
    open({.title = QStringLiteral("Form"), .child = body});
    tap(Qt::Key_Escape);
    EXPECT_EQ(inner, 1);
    EXPECT_TRUE(isOpen());
    tap(Qt::Key_F1);
    EXPECT_FALSE(isOpen());
}

TEST_F(GlobalDialogTest, ADismissibleBarrierPopsDirectlyOnlyWhenClosable) {
    open({.title = QStringLiteral("Pick")});
    clickAt(route, {5, 5});
    EXPECT_FALSE(isOpen());
}

struct WidthCase {
    const char *name;
    GlobalDialogArgs args;
    QSize bodyMinimum;
    int expected; // -1: the host's width less both margins
};

TEST_F(GlobalDialogTest, WidthFollowsTheWidthRule) {
    const std::vector<WidthCase> cases = {
        {"no width, no flags", {.title = QStringLiteral("A")}, {}, 500},
        {"width 640", {.title = QStringLiteral("A"), .width = 640}, {}, 640},
        {"intrinsic with width 700", {.title = QStringLiteral("A"), .width = 700, .intrinsicWidth = true}, {900, 10}, 700},
        {"intrinsic and full width", {.title = QStringLiteral("A"), .fullWidth = true, .intrinsicWidth = true}, {}, -1},
        {"full width", {.title = QStringLiteral("A"), .fullWidth = true}, {}, -1},
        {"intrinsic, narrow content", {.title = QStringLiteral("A"), .intrinsicWidth = true}, {100, 10}, 500},
        {"intrinsic, wide content", {.title = QStringLiteral("A"), .intrinsicWidth = true}, {760, 10}, 800},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        GlobalDialogArgs args = c.args;
        args.child = fieldBody(nullptr, c.bodyMinimum);
        open(std::move(args));
        const int expected = c.expected < 0 ? root.host->width() - 48 : c.expected;
        EXPECT_EQ(dialog->width(), expected);
        route->dismiss();
        settle();
    }
}

class FixedInset final : public KeyboardInsetProvider {
public:
    int bottomInset(const QWidget *) const override { return 300; }
};

TEST_F(GlobalDialogTest, MarginsAre24Or48AndTheBottomIsZeroWhileAKeyboardIsUp) {
    open({.title = QStringLiteral("A"), .fullWidth = true, .expanded = true});
    EXPECT_EQ(dialog->effectiveInsetPadding(), QMargins(24, 24, 24, 24));
    EXPECT_EQ(dialog->geometry(), root.host->rect().marginsRemoved(QMargins(24, 24, 24, 24)));
    route->dismiss();
    open({.title = QStringLiteral("A"), .largeInsetPadding = true});
    EXPECT_EQ(dialog->effectiveInsetPadding(), QMargins(48, 48, 48, 48));
    route->dismiss();
    open({.title = QStringLiteral("A"), .insetPadding = QMargins(10, 20, 30, 40)});
    EXPECT_EQ(dialog->effectiveInsetPadding(), QMargins(10, 20, 30, 40));

    FixedInset inset;
    KeyboardInsetProvider::install(&inset);
    EXPECT_EQ(dialog->effectiveInsetPadding(), QMargins(10, 20, 30, 0));
    route->dismiss();
    open({.title = QStringLiteral("A"), .fullWidth = true, .expanded = true});
    EXPECT_EQ(dialog->effectiveInsetPadding(), QMargins(24, 24, 24, 0));
    EXPECT_EQ(dialog->geometry().bottom(), root.host->rect().bottom());
    KeyboardInsetProvider::install(nullptr);
}

TEST_F(GlobalDialogTest, TheBuilderGetsTheBodyConstraints) {
    QSize seen;
    open({.title = QStringLiteral("A"), .width = 600, .builder = [&seen](QSize constraints) {
              seen = constraints;
              return fieldBody();
          }});
    EXPECT_EQ(seen.width(), 600 - 40);
    EXPECT_GT(seen.height(), 0);
    EXPECT_LT(seen.height(), root.host->height());
}

TEST_F(GlobalDialogTest, AFrameWithoutTitleAndHeaderOrWithoutBodyIsRefused) {
    EXPECT_ANY_THROW(GlobalDialog({.child = fieldBody()}));
    EXPECT_ANY_THROW(GlobalDialog({.title = QStringLiteral("A")}));
}

TEST_F(GlobalDialogTest, HeaderColoursFollowTheType) {
    const ColorTheme &theme = currentColorTheme();
    EXPECT_EQ(GlobalDialogTypeX::headerForegroundColor(GlobalDialogType::regular, theme), theme.headerForegroundHigh());
    EXPECT_EQ(GlobalDialogTypeX::headerForegroundColor(GlobalDialogType::info, theme), theme.headerForegroundMedium());
    EXPECT_EQ(GlobalDialogTypeX::headerForegroundColor(GlobalDialogType::warning, theme), QColor(0xFF8F6600));
    EXPECT_EQ(GlobalDialogTypeX::headerBackgroundColor(GlobalDialogType::warning, theme), QColor(0xFFF7E8D3));
    open({.title = QStringLiteral("Regular")});
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("dialogTypeIcon")), nullptr);
    route->dismiss();
    open({.title = QStringLiteral("Info"), .dialogType = GlobalDialogType::info});
    EXPECT_NE(dialog->findChild<QLabel *>(QStringLiteral("dialogTypeIcon")), nullptr);
}

TEST_F(GlobalDialogTest, Screenshots) {
    const std::vector<std::pair<QString, GlobalDialogType>> types = {
        {QStringLiteral("dialog_regular"), GlobalDialogType::regular},
        {QStringLiteral("dialog_info"), GlobalDialogType::info},
        {QStringLiteral("dialog_warning"), GlobalDialogType::warning},
    };
    for (const auto &[name, type] : types) {
        open({.title = QStringLiteral("Return items"), .subtitle = QStringLiteral("Order 10042 - 3 lines"), .dialogType = type});
        saveScreenshot(root.window, name);
        route->dismiss();
        settle();
    }
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->addWidget(new QLabel(QStringLiteral("Service case 2211")));
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("In progress")));
    open({.header = header, .headerAlignTop = true});
    saveScreenshot(root.window, QStringLiteral("dialog_custom_header"));
}

} // namespace
