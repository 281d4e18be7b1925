// Customer and notes sections of an order.
#include "core/ui/global_button_text.h"
#include "core/ui/global_editable_note_widget.h"
#include "core/ui/orders/global_order_customer_section_widget.h"
#include "core/ui/orders/global_order_notes_section_widget.h"

#include "core/banners/banner_widget.h"
#include "kit_panel.h"
#include "support/screenshot.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace palvik::test {
namespace {

class OrderCustomerNotesSectionsTest : public KitPanelTest {};

struct RecordingOpener : OrderCustomerOpener {
    RecordingOpener() { OrderCustomerOpener::install(this); }
    ~RecordingOpener() override { OrderCustomerOpener::install(nullptr); }
    void openGuestAddress(QWidget *, const OrderAddress &address, const QString &title) override {
        calls.append("guest:" + address.city + ":" + title);
    }
    void openCustomerInfo(QWidget *, const QString &uid) override { calls.append("customer:" + uid); }
    QStringList calls;
};

OrderAddress address(const QString &name) {
    OrderAddress a;
    a.displayName = name;
    a.firstname = name;
    a.mobile = "+47 900 00 000";
    a.address = "Storgata 1";
    a.postalCode = "0155";
    a.city = "Oslo";
    return a;
}

TEST_F(OrderCustomerNotesSectionsTest, NameAndMobileRules) {
    OrderCustomerContact noName;
    noName.mobile = "+47 411 11 111";
    OrderCustomerContact named = noName;
    named.displayName = "Per";
    const OrderAddress a = address("Acme");
    EXPECT_EQ(GlobalOrderCustomerSectionWidget::nameOf(a, noName), "Acme");
    EXPECT_EQ(GlobalOrderCustomerSectionWidget::mobileOf(a, noName), "+47 900 00 000");
    EXPECT_EQ(GlobalOrderCustomerSectionWidget::nameOf(a, named), "Acme - Per");
    EXPECT_EQ(GlobalOrderCustomerSectionWidget::mobileOf(a, named), "+47 411 11 111");
}

TEST_F(OrderCustomerNotesSectionsTest, GuestRegisteredAndNoCustomer) {
    auto *guest = new GlobalOrderCustomerSectionWidget("", address("Kari"), {});
    auto *registered = new GlobalOrderCustomerSectionWidget("c1", address("Kari"), {}, QStringLiteral("VIP"));
    auto *none = new GlobalOrderCustomerSectionWidget("", {}, {});
    int added = 0;
    auto *addable = new GlobalOrderCustomerSectionWidget("", {}, {}, std::nullopt, [&] { ++added; });
    show({guest, registered, none, addable});

    ASSERT_NE(guest->guestChip(), nullptr);
    EXPECT_EQ(guest->texts(), (QStringList{"Kari", "+47 900 00 000", "Storgata 1\n0155 Oslo"}));
    EXPECT_EQ(registered->guestChip(), nullptr);
    EXPECT_TRUE(registered->texts().contains("VIP"));
    EXPECT_EQ(none->guestChip(), nullptr);
    EXPECT_EQ(none->texts(), QStringList{"No customer"});
    auto *button = addable->findChild<GlobalButtonText *>();
    ASSERT_NE(button, nullptr);
    clickAt(button, {button->width() / 2, button->height() / 2});
    EXPECT_EQ(added, 1);

    // The address is copied on one line.
    QLabel *addressLabel = nullptr;
    for (QLabel *label : guest->findChildren<QLabel *>())
        if (label->text().startsWith("Storgata")) addressLabel = label;
    ASSERT_NE(addressLabel, nullptr);
    clickAt(addressLabel, {4, 4});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Storgata 1 0155 Oslo");
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->text(), "Address copied");

    RecordingOpener opener;
    for (GlobalOrderCustomerSectionWidget *section : {guest, registered}) {
        QWidget *open = section->openButton();
        ASSERT_NE(open, nullptr);
        clickAt(open, {open->width() / 2, open->height() / 2});
    }
    EXPECT_EQ(opener.calls, (QStringList{"guest:Oslo:Kari", "customer:c1"}));
}

TEST_F(OrderCustomerNotesSectionsTest, NotesBoxesFollowWhatIsThereAndWhetherItCanBeEdited) {
    QList<int> edits;
    const auto onEdit = [&](int which) { edits.append(which); };
    auto *internalOnly = new GlobalOrderNotesSectionWidget("", "Fragile", {});
    auto *internalEditable = new GlobalOrderNotesSectionWidget("", "Fragile", {}, onEdit);
    auto *nothing = new GlobalOrderNotesSectionWidget("", "", {});
    auto *nothingEditable = new GlobalOrderNotesSectionWidget("", "", {}, onEdit);
    auto *additional = new GlobalOrderNotesSectionWidget("", "", {OrderAdditionalNote{"Call first"}});
    show({internalOnly, internalEditable, nothing, nothingEditable, additional}, 640);

    EXPECT_EQ(internalOnly->visibleBox(), nullptr);
    ASSERT_NE(internalOnly->internalBox(), nullptr);
    EXPECT_NE(internalEditable->visibleBox(), nullptr);
    EXPECT_NE(internalEditable->internalBox(), nullptr);
    EXPECT_FALSE(nothing->isVisible());
    ASSERT_NE(nothingEditable->noteButton(), nullptr);
    clickAt(nothingEditable->noteButton(),
            {nothingEditable->noteButton()->width() / 2, nothingEditable->noteButton()->height() / 2});
    ASSERT_NE(internalEditable->internalBox()->editButton(), nullptr);
    QWidget *edit = internalEditable->internalBox()->editButton();
    clickAt(edit, {edit->width() / 2, edit->height() / 2});
    EXPECT_EQ(edits, (QList<int>{0, 1}));
    EXPECT_EQ(additional->additionalBoxes().size(), 1);
}

TEST_F(OrderCustomerNotesSectionsTest, Screenshot) {
    for (const bool classic : {false, true}) {
        std::optional<ClassicTheme> theme;
        if (classic) theme.emplace();
        OrderCustomerContact contact;
        contact.displayName = "Per";
        contact.mobile = "+47 411 11 111";
        show({new GlobalOrderCustomerSectionWidget("", address("Kari"), {}),
              new GlobalOrderCustomerSectionWidget("c1", address("Acme"), contact,
                                                   QStringLiteral("Pays late")),
              new GlobalOrderCustomerSectionWidget("", {}, {}, std::nullopt, [] {}),
              new GlobalOrderNotesSectionWidget("Leave at the door", "Fragile",
                                                {OrderAdditionalNote{"Call first"}}, [](int) {})},
             560);
        saveScreenshot(panel,
                       classic ? "order_customer_notes_sections_classic" : "order_customer_notes_sections");
        root.host->topRoute()->dismiss();
        settle();
    }
}

} // namespace
} // namespace palvik::test
