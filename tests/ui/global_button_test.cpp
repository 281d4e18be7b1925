// The kit's buttons (activation keys, working state, sizes, the hint layout, named forms, the
// muted disabled button, options and more options) and the named hint chips.
#include "core/color_theme.h"
#include "core/keys/key_router.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/global_button_icon.h"
#include "core/ui/global_button_options.h"
#include "core/ui/global_button_outline.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/route_host.h"
#include "l10n/localization_scope.h"
#include "support/screenshot.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

class GlobalButtonTest : public UiTest {
protected:
    // A panel on a route of its own, holding the given widgets one under the other.
    QWidget *show(QList<QWidget *> widgets, int width = 600) {
        panel = new QWidget;
        panel->setObjectName(QStringLiteral("buttonPanel"));
        panel->setAutoFillBackground(true);
        auto *column = new QVBoxLayout(panel);
        for (QWidget *w : widgets) column->addWidget(w);
        column->addStretch();
        panel->setFixedWidth(width);
        root.host->push(panel, {.barrierDismissible = false});
        settle();
        return panel;
    }

    LocalizationScope english{Locale(QStringLiteral("en"))};
    QPointer<QWidget> panel;
};

TEST_F(GlobalButtonTest, EnterAndKeypadEnterPressAFocusedButtonAndSpaceGoesOnPastIt) {
    int pressed = 0;
    auto *button = new GlobalButtonPrimary({.label = QStringLiteral("Save"), .onPressed = [&] { ++pressed; }});
    show({button});
    int outerSpace = 0;
    KeyRouter::instance().bindAction(panel, {Qt::Key_Space}, [&] { ++outerSpace; });
    button->setFocus();

    tap(Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
    tap(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pressed, 2);
    tap(Qt::Key_Space, {}, QStringLiteral(" "));
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(outerSpace, 1);
    // Ctrl+Enter is the view's submit key, not the button's.
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(pressed, 2);
}

TEST_F(GlobalButtonTest, SpaceWithNothingBoundDoesNotPressEither) {
    int pressed = 0;
    auto *button = new GlobalButtonSecondary({.label = QStringLiteral("Go"), .onPressed = [&] { ++pressed; }});
    show({button});
    button->setFocus();
    tap(Qt::Key_Space, {}, QStringLiteral(" "));
    tap(Qt::Key_Select);
    EXPECT_EQ(pressed, 0);
}

TEST_F(GlobalButtonTest, AWorkingButtonKeepsItsSizeAndIgnoresClicksAndActivationKeys) {
    int pressed = 0;
    auto *button = new GlobalButtonPrimary({.label = QStringLiteral("Pay now"), .onPressed = [&] { ++pressed; }});
    show({button});
    const QSize size = button->size();
    const QRect label = button->labelRect();

    button->setWorking(true);
    settle();
    EXPECT_EQ(button->size(), size);
    EXPECT_TRUE(button->workingIndicator()->isVisible());
    EXPECT_EQ(button->workingIndicator()->geometry().center(), button->faceRect().center());
    click(button);
    button->setFocus();
    tap(Qt::Key_Return);
    tap(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pressed, 0);

    button->setWorking(false);
    settle();
    EXPECT_EQ(button->labelRect(), label);
    EXPECT_FALSE(button->workingIndicator()->isVisible());
    click(button);
    EXPECT_EQ(pressed, 1);
}

TEST_F(GlobalButtonTest, AWorkingTextButtonStaysPressable) {
    int pressed = 0;
    auto *button = new GlobalButtonText({.label = QStringLiteral("Retry"), .onPressed = [&] { ++pressed; }, .working = true});
    show({button});
    EXPECT_TRUE(button->workingIndicator()->isVisible());
    click(button);
    EXPECT_EQ(pressed, 1);
}

TEST_F(GlobalButtonTest, FixedWidthIsExactForAnyLabelAndTheRingSpaceLiesOutside) {
    const QString labels[] = {QStringLiteral("OK"),
                              QStringLiteral("A label that is far too long to fit in two hundred and eighty")};
    for (const QString &label : labels) {
        for (const bool large : {false, true}) {
            auto *button = new GlobalButtonSecondary({.label = label, .onPressed = [] {}, .large = large,
                                                      .fixedWidth = 280, .labelMaxLines = 1});
            show({button});
            EXPECT_EQ(button->faceRect().size(), QSize(280, large ? 64 : 48)) << label.toStdString();
            EXPECT_EQ(button->size(), QSize(280 + 4, (large ? 64 : 48) + 4));
            EXPECT_LE(button->labelRect().right(), button->faceRect().right());
            delete root.host->topRoute();
        }
    }
}

TEST_F(GlobalButtonTest, AWideButtonWithAHintKeepsItsLabelInTheCentre) {
    auto *centred = GlobalButtonPrimary::submit([] {}, {.expandWidth = true});
    GlobalButtonArgs left;
    left.leftAligned = true;
    left.expandWidth = true;
    auto *leftAligned = GlobalButtonSecondary::withShortcutHint(QStringLiteral("Left"), [] {},
                                                                ShortcutsHelper::defined().close, left);
    show({centred, leftAligned});
    ASSERT_GT(centred->width(), 400);
    const QRect face = centred->faceRect();
    EXPECT_LE(std::abs(centred->labelRect().center().x() - face.center().x()), 1);
    EXPECT_EQ(centred->twinHintRect().width(), centred->hintRect().width());
    EXPECT_EQ(centred->hintRect().right(), face.right() - 12);

    EXPECT_TRUE(leftAligned->twinHintRect().isNull());
    EXPECT_EQ(leftAligned->labelRect().left(), leftAligned->faceRect().left() + 12);
    EXPECT_EQ(leftAligned->hintRect().right(), leftAligned->faceRect().right() - 12);
}

TEST_F(GlobalButtonTest, NamedFormsTakeTheirLabelsAndHintsFromTheSharedBindings) {
    struct Case {
        const char *name;
        GlobalButtonBody *button;
        QString label;
        QString hint;
        bool destructive;
    };
    const Case cases[] = {
        {"primary submit", GlobalButtonPrimary::submit([] {}), QStringLiteral("Confirm"), QStringLiteral("ctrl  ⏎"), false},
        {"primary submit override", GlobalButtonPrimary::submit([] {}, {}, QStringLiteral("Pay")), QStringLiteral("Pay"),
         QStringLiteral("ctrl  ⏎"), false},
        {"create new", GlobalButtonPrimary::createNew(QStringLiteral("New"), [] {}), QStringLiteral("New"),
         QStringLiteral("ctrl  N"), false},
        {"secondary submit", GlobalButtonSecondary::submit(QStringLiteral("Go"), [] {}), QStringLiteral("Go"),
         QStringLiteral("ctrl  ⏎"), false},
        {"secondary submit without activator", GlobalButtonSecondary::submit(QStringLiteral("Go"), [] {}, {}, false),
         QStringLiteral("Go"), QStringLiteral("⏎"), false},
        {"close or dismiss", GlobalButtonSecondary::closeOrDismiss(QStringLiteral("Back"), [] {}), QStringLiteral("Back"),
         QStringLiteral("esc"), false},
        {"desctructive", GlobalButtonSecondary::desctructive(QStringLiteral("Drop"), [] {}, {.autofocus = true}),
         QStringLiteral("Drop"), QStringLiteral("ctrl  X"), true},
        {"text with hint", GlobalButtonText::withShortcutHint(QStringLiteral("More"), [] {}, ShortcutsHelper::defined().showMore),
         QStringLiteral("More"), QStringLiteral("ctrl  I"), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.button->label(), c.label) << c.name;
        EXPECT_EQ(c.button->shortcutHint(), c.hint) << c.name;
        EXPECT_EQ(c.button->args().destructive, c.destructive) << c.name;
        delete c.button;
    }
    auto *red = GlobalButtonSecondary::desctructive(QStringLiteral("Drop"), [] {}, {.autofocus = true});
    EXPECT_FALSE(red->autofocus());
    EXPECT_EQ(red->currentForeground(), QColor(0xFFD5110F));
    EXPECT_EQ(red->currentBackground(), QColor(0xFFF8DDD7));
    delete red;
}

TEST_F(GlobalButtonTest, ADisabledSecondaryWithOnDisabledPressedStaysPressableAndMuted) {
    int pressed = 0, disabledPressed = 0;
    auto *muted = new GlobalButtonSecondary({.label = QStringLiteral("Delivery"), .onPressed = [&] { ++pressed; },
                                             .disabled = true, .onDisabledPressed = [&] { ++disabledPressed; }});
    auto *plain = new GlobalButtonSecondary(
        {.label = QStringLiteral("Delivery"), .onPressed = [&] { ++pressed; }, .disabled = true});
    show({muted, plain});
    click(muted);
    click(plain);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(disabledPressed, 1);
    EXPECT_TRUE(muted->isEnabled());
    EXPECT_FALSE(plain->isEnabled());
    EXPECT_EQ(muted->currentForeground(), currentColorTheme().hint);
    EXPECT_EQ(muted->currentBackground(), plain->currentBackground());
}

TEST_F(GlobalButtonTest, AnOptionsEntryClosesThePopoverBeforeItActs) {
    QStringList log;
    Route *popoverAtAction = nullptr;
    bool popoverPendingAtAction = true;
    auto *options = new GlobalButtonOptions({.items = {GlobalButtonOptionsItem::edit(QStringLiteral("Edit"), [&] { log << "edit"; }),
                                                       GlobalButtonOptionsItem::delete_([&] {
                                                           log << "delete";
                                                           popoverAtAction = root.host->topRoute();
                                                           popoverPendingAtAction = popoverAtAction && popoverAtAction->name() == "GlobalPopover";
                                                       })}});
    show({options});
    click(options);
    Route *popover = root.host->topRoute();
    ASSERT_EQ(popover->name(), QStringLiteral("GlobalPopover"));
    auto entries = popover->findChildren<GlobalButtonSecondary *>();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), entries.at(0));
    EXPECT_EQ(entries.at(0)->width(), entries.at(1)->width());
    EXPECT_TRUE(entries.at(0)->args().leftAligned);
    EXPECT_EQ(entries.at(1)->label(), QStringLiteral("Delete"));
    EXPECT_EQ(entries.at(1)->args().icon, Icons::deleteOutline);
    EXPECT_EQ(entries.at(1)->currentForeground(), QColor(0xFFD5110F));

    tap(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), entries.at(1));
    tap(Qt::Key_Return);
    EXPECT_EQ(log, QStringList{"delete"});
    EXPECT_FALSE(popoverPendingAtAction);
    EXPECT_NE(root.host->topRoute(), popover);
}

TEST_F(GlobalButtonTest, MoreOptionsShowOnlyOnAnEnabledButtonAndNeverTakeTheFocus) {
    int chosen = 0;
    const MoreOptions more{{GlobalButtonOptionsItem::search([&] { ++chosen; })}, PopoverDirection::top};
    auto *enabled = new GlobalButtonPrimary({.label = QStringLiteral("Sell"), .onPressed = [] {}, .fixedWidth = 280,
                                             .moreOptions = more});
    auto *disabled = new GlobalButtonPrimary({.label = QStringLiteral("Sell"), .onPressed = [] {}, .fixedWidth = 280,
                                              .disabled = true, .moreOptions = more});
    show({enabled, disabled});
    ASSERT_NE(enabled->moreButton(), nullptr);
    EXPECT_TRUE(enabled->moreButton()->isVisible());
    EXPECT_FALSE(disabled->moreButton()->isVisible());
    EXPECT_EQ(enabled->moreButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(enabled->moreButton()->geometry().topRight(),
              enabled->faceRect().topRight() + QPoint(-3, 3));

    click(enabled->moreButton());
    Route *popover = root.host->topRoute();
    ASSERT_EQ(popover->name(), QStringLiteral("GlobalPopover"));
    EXPECT_LT(popover->content()->geometry().bottom(), enabled->mapTo(root.host, QPoint(0, 0)).y());
    tap(Qt::Key_Return);
    EXPECT_EQ(chosen, 1);
    EXPECT_NE(root.host->topRoute(), popover);
}

TEST_F(GlobalButtonTest, HintChipsOfTheNamedFormsReadTheirKeysAndTheCurrentLanguage) {
    struct Case {
        GlobalShortcutHintTextWidget *hint;
        QString description;
        QString label;
    };
    const Case cases[] = {
        {GlobalShortcutHintTextWidget::add(), QStringLiteral("Add"), QStringLiteral("ctrl  ⏎")},
        {GlobalShortcutHintTextWidget::markAll(), QStringLiteral("Mark all"), QStringLiteral("ctrl  A")},
        {GlobalShortcutHintTextWidget::mark(), QStringLiteral("Mark"), QStringLiteral("space")},
        {GlobalShortcutHintTextWidget::showMore(), QStringLiteral("Show more"), QStringLiteral("ctrl  I")},
        {GlobalShortcutHintTextWidget::destructive(QStringLiteral("Remove line")), QStringLiteral("Remove line"),
         QStringLiteral("ctrl  X")},
        {GlobalShortcutHintTextWidget::goBack(), QStringLiteral("Return"), QStringLiteral("esc")},
        {GlobalShortcutHintTextWidget::close(), QStringLiteral("Close"), QStringLiteral("esc")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.hint->description(), c.description);
        EXPECT_EQ(c.hint->label(), c.label);
        EXPECT_EQ(c.hint->text(), c.description + QLatin1Char(' ') + c.label);
        delete c.hint;
    }
    std::unique_ptr<GlobalShortcutHintTextWidget> bare(GlobalShortcutHintTextWidget::custom(ShortcutsHelper::defined().print));
    EXPECT_EQ(bare->text(), QStringLiteral("ctrl  P"));

    std::unique_ptr<GlobalShortcutHintTextWidget> coloured(
        GlobalShortcutHintTextWidget::custom(ShortcutsHelper::defined().mark, QStringLiteral("Pick"), QColor(Qt::red)));
    EXPECT_EQ(coloured->labelBackground(), ColorUtils::withOpacity(QColor(Qt::red), 0.2));
    for (QLabel *label : coloured->findChildren<QLabel *>())
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));

    LocalizationScope norwegian(Locale(QStringLiteral("nb")));
    std::unique_ptr<GlobalShortcutHintTextWidget> close(GlobalShortcutHintTextWidget::close());
    EXPECT_EQ(close->description(), QStringLiteral("Lukk"));
    EXPECT_EQ(close->label(), QStringLiteral("esc"));
}

TEST_F(GlobalButtonTest, ScreenshotsOfEveryKind) {
    auto *focused = new GlobalButtonSecondary({.label = QStringLiteral("Focused"), .onPressed = [] {}});
    auto *hints = new QWidget;
    auto *hintRow = new QHBoxLayout(hints);
    hintRow->addWidget(GlobalShortcutHintTextWidget::markAll());
    hintRow->addWidget(GlobalShortcutHintTextWidget::mark());
    hintRow->addWidget(GlobalShortcutHintTextWidget::close());
    hintRow->addWidget(GlobalShortcutHintTextWidget::custom(ShortcutsHelper::defined().showCostPrice,
                                                            QStringLiteral("Cost price"), QColor(0xFF8F6600)));
    show({new GlobalButtonPrimary({.label = QStringLiteral("Normal"), .onPressed = [] {}}), focused,
          new GlobalButtonPrimary({.label = QStringLiteral("Working"), .onPressed = [] {}, .working = true}),
          new GlobalButtonPrimary({.label = QStringLiteral("Disabled"), .onPressed = [] {}, .disabled = true}),
          new GlobalButtonPrimary({.label = QStringLiteral("Destructive"), .onPressed = [] {}, .destructive = true}),
          GlobalButtonPrimary::submit([] {}, {.fixedWidth = 360}),
          GlobalButtonSecondary::closeOrDismiss(QStringLiteral("Cancel"), [] {}, {.fixedWidth = 360}),
          new GlobalButtonOutline({.label = QStringLiteral("Outline"), .onPressed = [] {}, .icon = Icons::search}),
          new GlobalButtonIcon({.icon = Icons::editOutline, .onPressed = [] {}}),
          new GlobalButtonText({.label = QStringLiteral("Text button"), .onPressed = [] {}}),
          new GlobalButtonOptions({.items = {GlobalButtonOptionsItem::scan([] {})}, .label = QStringLiteral("Options")}),
          hints});
    focused->setFocus();
    settle();
    saveScreenshot(root.window, QStringLiteral("buttons_each_kind"));

    auto *options = panel->findChild<GlobalButtonOptions *>();
    click(options);
    saveScreenshot(root.window, QStringLiteral("buttons_options_popover"));
}

} // namespace
