// PhoneCountrySelectorDialog: the phone input's country choice, 300 x 500 on the route host:
// a search box, the favourites and then the other countries of the list, and a hint to type
// the "+" code when the search finds nothing.
#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QListWidget;

namespace palvik {

class GlobalTextFieldWidget;

class PhoneCountrySelectorDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int dialogWidth = 300;
    static constexpr int dialogHeight = 500;

    explicit PhoneCountrySelectorDialog(QWidget *parent = nullptr);

    // The chosen country's code, or none when closed without one.
    static QCoro::Task<std::optional<QString>> open(QWidget *from);

    // The countries offered, and the favourites shown first (GB is one without being listed).
    static const QStringList &countries();
    static const QStringList &favourites();
    // The text shown when the search finds nothing.
    static QString noResultsText();

    QLineEdit *searchField() const;
    QListWidget *list() const { return list_; }
    QLabel *noResults() const { return noResults_; }
    // Codes of the rows shown now, in order.
    QStringList shownCodes() const;

private:
    void applyFilter(const QString &text);
    void choose(const QString &code);

    GlobalTextFieldWidget *search_ = nullptr;
    QListWidget *list_ = nullptr;
    QLabel *noResults_ = nullptr;
};

} // namespace palvik
