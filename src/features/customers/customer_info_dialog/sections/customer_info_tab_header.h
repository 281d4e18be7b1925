// CustomerInfoTabHeader: the title row of a customer information list tab, its actions on the
// right. Arrow Left and Arrow Down from the actions hand the focus on when the tab asks so.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace palvik {

class FocusNode;

struct CustomerInfoTabHeaderArgs {
    QString title;
    std::optional<QString> subtitle;
    // Taken by the header.
    QList<QWidget *> actions;
    // Arrow Left from the actions; the key goes on when none is given.
    std::function<void()> onArrowLeft;
    // Arrow Down from the actions moves the focus there; the key goes on when none is given.
    QPointer<FocusNode> arrowDownFocusNode;
};

class CustomerInfoTabHeader : public QWidget {
    Q_OBJECT
public:
    explicit CustomerInfoTabHeader(CustomerInfoTabHeaderArgs args, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return title_; }
    // Null without a subtitle.
    QLabel *subtitleLabel() const { return subtitle_; }
    QWidget *actionsRow() const { return actions_; }

private:
    QLabel *title_ = nullptr;
    QLabel *subtitle_ = nullptr;
    QWidget *actions_ = nullptr;
};

} // namespace palvik
