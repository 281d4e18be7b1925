// OrderNoteSectionWidget: the open order's notes in the keyboard sale: the additional notes, then
// the visible and the internal note, the last two opening the order note dialog on their tab.
// Hidden (no space at all) while there is no note.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace palvik {

class GlobalEditableNoteWidget;
class SaleCubit;
struct SaleState;

class OrderNoteSectionWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int sectionWidth = 550;
    static constexpr int spacing = 8;

    explicit OrderNoteSectionWidget(SaleCubit &sale, QWidget *parent = nullptr);

    // The boxes shown, top to bottom.
    QList<GlobalEditableNoteWidget *> boxes() const;

private:
    struct Shown {
        QStringList additional;
        QString visible;
        QString internal;
        bool operator==(const Shown &) const = default;
    };
    static Shown shownOf(const SaleState &state);
    void rebuild(const Shown &shown);

    QPointer<SaleCubit> sale_;
    Shown shown_;
    bool built_ = false;
};

} // namespace palvik
