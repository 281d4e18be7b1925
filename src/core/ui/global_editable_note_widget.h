// GlobalEditableNoteWidget: the box of a visible (brown) or internal (yellow) note of an order,
// a delivery, a return order or a service case, with an optional edit button.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace palvik {

class GlobalButtonText;

struct GlobalEditableNoteArgs {
    QString note;
    bool isInternal = false;
    std::function<void()> onEdit;
    std::optional<QString> title;
};

class GlobalEditableNoteWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb internalAccent = 0xFF9B7200;
    static constexpr QRgb internalBackground = 0xFFFFF9C4;
    static constexpr QRgb visibleAccent = 0xFF8F6600;
    static constexpr QRgb visibleBackground = 0xFFF7E8D3;

    explicit GlobalEditableNoteWidget(GlobalEditableNoteArgs args, QWidget *parent = nullptr);

    QString noteButtonLabel() const;
    QColor accent() const;
    QColor background() const;
    // Null when there is no box (an empty note) or no button.
    QLabel *noteLabel() const { return noteLabel_; }
    QLabel *titleLabel() const { return titleLabel_; }
    GlobalButtonText *editButton() const { return edit_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GlobalEditableNoteArgs args_;
    bool boxed_ = false;
    QLabel *noteLabel_ = nullptr;
    QLabel *titleLabel_ = nullptr;
    GlobalButtonText *edit_ = nullptr;
};

} // namespace palvik
