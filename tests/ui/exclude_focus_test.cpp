// Focus exclusion: a switched-off subtree takes no focus by any way in, gives up the focus it
// has, keeps new widgets out too, and gets its own policies back; nested switches stay apart.
#include "core/focus/exclude_focus_widget.h"
#include "core/ui/root_route_host.h"
#include "core/ui/route_host.h"
#include "support/run_task.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

// A shell with a field and, inside it, a page with two fields and a listener:
//   root switch { shellField, page switch { pageField, otherField, listener } }
struct ExclusionWindow {
    QMainWindow window;
    RouteHost *host = nullptr;
    ExcludeFocusWidget *rootSwitch = nullptr;
    ExcludeFocusWidget *pageSwitch = nullptr;
    QLineEdit *shellField = nullptr;
    QLineEdit *pageField = nullptr;
    QPushButton *pageButton = nullptr;
    QWidget *pageContent = nullptr;
    std::vector<bool> heard;

    ExclusionWindow() {
        window.resize(900, 600);
        host = installRootRouteHost(&window);
        pageContent = new QWidget;
        auto *pageLayout = new QVBoxLayout(pageContent);
        pageField = new QLineEdit;
        pageButton = new QPushButton(QStringLiteral("Save"));
        pageLayout->addWidget(pageField);
        pageLayout->addWidget(pageButton);
        pageLayout->addWidget(new ExcludeFocusListener(
            [this](const ExcludeFocusState &state) { heard.push_back(state.excludeFocus); }, new QWidget));
        pageSwitch = new ExcludeFocusWidget(pageContent);

        auto *shell = new QWidget;
        auto *shellLayout = new QVBoxLayout(shell);
        shellField = new QLineEdit;
        shellLayout->addWidget(shellField);
        shellLayout->addWidget(pageSwitch);
        rootSwitch = new ExcludeFocusWidget(shell);
        host->setPage(rootSwitch);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

QWidget *dialogContent(QLineEdit **field) {
    auto *content = new QWidget;
    content->setFixedSize(300, 160);
    auto *layout = new QVBoxLayout(content);
    *field = new QLineEdit(content);
    layout->addWidget(*field);
    layout->addWidget(new QLineEdit(content));
    return content;
}

class ExcludeFocusTest : public UiTest {};

TEST_F(ExcludeFocusTest, ADialogOverAnExcludedPageKeepsTheFocusAndThePageComesBackUnmoved) {
    ExclusionWindow w;
    w.pageField->setFocus();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), w.pageField);

    excludeFocus(w.pageField);
    excludeFocus(w.pageField);
    EXPECT_EQ(QApplication::focusWidget(), nullptr) << "the page's focused field gives the focus up";
    EXPECT_EQ(w.pageField->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(w.rootSwitch->cubit()->state().excludeFocus);
    EXPECT_EQ(w.shellField->focusPolicy(), Qt::StrongFocus) << "the page's switch leaves the shell alone";

    QLineEdit *dialogField = nullptr;
    auto result = RouteHost::open<int>(w.pageField, dialogContent(&dialogField));
    settle();
    Route *route = w.host->topRoute();
    ASSERT_NE(route, nullptr);
    dialogField->setFocus();
    for (int i = 0; i < 5; ++i) {
        tap(Qt::Key_Tab);
        ASSERT_TRUE(route->isAncestorOf(QApplication::focusWidget())) << "Tab " << i;
    }
    tap(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(route->isAncestorOf(QApplication::focusWidget()));

    // Code that gives the page focus meanwhile is turned away, and so is a widget added now.
    QWidget *inDialog = QApplication::focusWidget();
    w.pageField->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), inDialog);
    auto *added = new QLineEdit;
    w.pageContent->layout()->addWidget(added);
    settle();
    EXPECT_EQ(added->focusPolicy(), Qt::NoFocus);

    route->pop(1);
    EXPECT_EQ(runTask(std::move(result)), 1);
    settle();
    QWidget *before = QApplication::focusWidget();
    includeFocus(w.pageField);
    EXPECT_EQ(QApplication::focusWidget(), before) << "including moves no focus";
    EXPECT_EQ(w.pageField->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(added->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(w.pageButton->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(w.heard, (std::vector<bool>{true, false}));
}

TEST_F(ExcludeFocusTest, NoKeyOrClickReachesAnExcludedSubtreeAndNestedSwitchesLetGoInAnyOrder) {
    ExclusionWindow w;
    w.shellField->setFocus();
    settle();
    excludeFocus(w.pageField);
    for (int i = 0; i < 4; ++i) {
        tap(Qt::Key_Tab);
        EXPECT_FALSE(w.pageSwitch->isAncestorOf(QApplication::focusWidget())) << "Tab " << i;
    }
    clickAt(w.pageField, {5, 5});
    EXPECT_NE(QApplication::focusWidget(), w.pageField);

    // The root goes off after the page and comes back before it: the page stays excluded
    // until its own switch lets go.
    excludeFocus(w.shellField);
    EXPECT_TRUE(w.rootSwitch->cubit()->state().excludeFocus);
    EXPECT_EQ(w.shellField->focusPolicy(), Qt::NoFocus);
    includeFocus(w.shellField);
    EXPECT_EQ(w.shellField->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(w.pageField->focusPolicy(), Qt::NoFocus);
    includeFocus(w.pageField);
    EXPECT_EQ(w.pageField->focusPolicy(), Qt::StrongFocus);
    clickAt(w.pageField, {5, 5});
    EXPECT_EQ(QApplication::focusWidget(), w.pageField);
}

} // namespace
