// The row quantity and note fields and the note box: shown texts, errors in the floating strip,
// what reaches the owner and what the keys do.
#include "core/ui/dialog/global_textarea_dialog.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_editable_note_widget.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/list/global_list_item_number_field_widget.h"
#include "core/ui/list/global_list_item_text_dialog_field_widget.h"
#include "field_panel.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class ListItemFieldsTest : public EnglishUiTest {
protected:
    void TearDown() override {
        popPanels(root);
        EnglishUiTest::TearDown();
    }
    void type(const QString &text) {
        typeText(QApplication::focusWindow(), text);
        settle();
    }
    void clearField() {
        for (int i = 0; i < 8; ++i)
            tap(Qt::Key_Backspace);
        settle();
    }
    QPointer<QWidget> panel;
    QString stripText(GlobalListItemNumberFieldWidget *f) {
        if (!f->errorStrip()) return {};
        QStringList texts;
        for (QLabel *l : f->errorStrip()->findChildren<QLabel *>())
            texts << l->text();
        return texts.join(u'|');
    }
};

TEST_F(ListItemFieldsTest, NumberFieldShowsHundredthsAsTheyAreRead) {
    const std::pair<qint64, const char *> cases[] = {{300, "3"},    {150, "1,5"}, {5, "0,05"},
                                                     {125, "1,25"}, {0, "0"},     {-250, "-2,5"}};
    for (const auto &[value, text] : cases) {
        GlobalListItemNumberFieldWidget field({.value = value});
        EXPECT_EQ(field.text(), QString::fromLatin1(text)) << value;
    }
}

TEST_F(ListItemFieldsTest, NumberFieldReportsOnlyValidValuesAndShowsErrorsInTheStrip) {
    QList<qint64> changes;
    int enters = 0;
    auto *field = new GlobalListItemNumberFieldWidget({.value = 300,
                                                       .onChanged = [&](qint64 v) { changes << v; },
                                                       .onEnter = [&] { ++enters; },
                                                       .allowDecimal = true,
                                                       .maxAmount = 5});
    panel = pushPanel(root, {field});
    field->input()->setFocus();
    settle();
    qobject_cast<QLineEdit *>(field->input())->end(false);

    clearField();
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(field->error(), QStringLiteral("The field is required."));
    ASSERT_NE(field->errorStrip(), nullptr);
    EXPECT_TRUE(stripText(field).contains(QStringLiteral("The field is required.")));
    // The strip floats outside the row: the field keeps its height and shows no line of its own.
    EXPECT_FALSE(field->isAncestorOf(field->errorStrip()));

    type(QStringLiteral("7"));
    EXPECT_TRUE(changes.isEmpty());
    ASSERT_TRUE(field->error().has_value());
    EXPECT_NE(*field->error(), QStringLiteral("The field is required."));
    EXPECT_NE(field->errorStrip(), nullptr);

    clearField();
    type(QStringLiteral("1"));
    tap(Qt::Key_Comma, {}, QStringLiteral(","));
    type(QStringLiteral("5"));
    EXPECT_EQ(changes, (QList<qint64>{100, 100, 150}));
    EXPECT_FALSE(field->error().has_value());
    EXPECT_EQ(field->errorStrip(), nullptr);

    // Enter and keypad Enter reach onEnter; Space is left to the row around the field.
    tap(Qt::Key_Return);
    tap(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(field->text(), QStringLiteral("1,5"));
}

TEST_F(ListItemFieldsTest, NumberFieldKeepsTheTypedTextWhenTheOwnerPassesTheSameValue) {
    auto *field = new GlobalListItemNumberFieldWidget({.value = 100, .allowDecimal = true});
    panel = pushPanel(root, {field});
    field->input()->setFocus();
    qobject_cast<QLineEdit *>(field->input())->end(false);
    clearField();
    type(QStringLiteral("1"));
    tap(Qt::Key_Comma, {}, QStringLiteral(","));
    type(QStringLiteral("50"));
    field->setValue(150);
    EXPECT_EQ(field->text(), QStringLiteral("1,50"));
    field->setValue(300);
    EXPECT_EQ(field->text(), QStringLiteral("3"));
}

TEST_F(ListItemFieldsTest, NoteFieldShowsOneLineAndReportsOnlyAChangedText) {
    QStringList changes;
    auto *note = new GlobalListItemTextDialogFieldWidget(
        {.text = QStringLiteral("one\ntwo\nthree"), .onChanged = [&](const QString &t) { changes << t; }});
    panel = pushPanel(root, {note});
    EXPECT_EQ(note->shownText(), QStringLiteral("one two three"));
    note->field()->focusNode()->setFocus();
    settle();

    auto dialogOnTop = [&]() -> GlobalTextareaDialog * {
        Route *top = root.host->topRoute();
        return top ? qobject_cast<GlobalTextareaDialog *>(top->content()) : nullptr;
    };
    tap(Qt::Key_Return);
    settle();
    GlobalTextareaDialog *dialog = dialogOnTop();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("one\ntwo\nthree"));
    dialog->submit();
    settle();
    EXPECT_TRUE(changes.isEmpty());

    note->field()->focusNode()->setFocus();
    settle();
    tap(Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    dialog = dialogOnTop();
    ASSERT_NE(dialog, nullptr);
    dialog->field()->setText(QStringLiteral("new\nnote "));
    dialog->submit();
    settle();
    EXPECT_EQ(changes, QStringList{QStringLiteral("new\nnote")});
    EXPECT_EQ(note->shownText(), QStringLiteral("new note"));
}

TEST_F(ListItemFieldsTest, EditableNoteColoursLabelsAndEmptyNotes) {
    struct Case {
        GlobalEditableNoteArgs args;
        QRgb accent;
        std::optional<QString> button; // none: no button
    };
    auto edit = [] {};
    const Case cases[] = {
        {{.note = QStringLiteral("Ring at the back door"),
          .isInternal = false,
          .onEdit = edit,
          .title = QStringLiteral("Visible")},
         0xFF8F6600,
         QStringLiteral("Edit")},
        {{.note = QStringLiteral("Paid in advance"), .isInternal = true}, 0xFF9B7200, std::nullopt},
        {{.note = QString(), .isInternal = true, .onEdit = edit},
         0xFF9B7200,
         QStringLiteral("Internal note")},
        {{.note = QString(), .isInternal = false, .onEdit = edit},
         0xFF8F6600,
         QStringLiteral("Visible note")},
    };
    QList<QWidget *> shown;
    for (const Case &c : cases) {
        auto *w = new GlobalEditableNoteWidget(c.args);
        EXPECT_EQ(w->accent().rgba(), c.accent);
        EXPECT_EQ(w->editButton() != nullptr, c.button.has_value());
        if (c.button) EXPECT_EQ(w->noteButtonLabel(), *c.button);
        shown << w;
    }
    auto *empty = new GlobalEditableNoteWidget({.note = QString(), .isInternal = false});
    shown << empty;
    panel = pushPanel(root, shown);
    EXPECT_EQ(empty->height(), 0);
    EXPECT_FALSE(empty->isVisible());
    auto *visible = static_cast<GlobalEditableNoteWidget *>(shown[0]);
    EXPECT_EQ(visible->titleLabel()->text(), QStringLiteral("Visible"));
    EXPECT_EQ(visible->noteLabel()->text(), QStringLiteral("Ring at the back door"));
    saveScreenshot(root.window, QStringLiteral("editable_notes"));
}

} // namespace
