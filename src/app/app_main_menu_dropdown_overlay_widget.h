// AppMainMenuDropdownOverlayWidget: the middle of the app bar: the product name while no page
// is active, else a button with the active page's title that opens the main menu dialog.
#pragma once

#include <QWidget>
#include <memory>

namespace palvik {

class AppScope;
struct AppPage;

class AppMainMenuDropdownOverlayWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int buttonWidth = 250;
    // Space above and below the button inside the app bar.
    static constexpr int verticalPadding = 6;

    explicit AppMainMenuDropdownOverlayWidget(AppScope &scope, QWidget *parent = nullptr);

    // The button while a page is active, else nullptr.
    QWidget *button() const { return button_; }
    QWidget *content() const { return content_; }

private:
    void rebuild(const std::shared_ptr<const AppPage> &page);

    QWidget *content_ = nullptr;
    QWidget *button_ = nullptr;
};

} // namespace palvik
