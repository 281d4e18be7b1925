// GlobalFilePickerWidget: a dashed area that takes files dropped from the desktop or chosen in
// the open-file dialog, and the list of files added so far with a remove button each. Files of
// kinds it does not accept, and names already listed, are refused with a banner; the owner gets
// the whole list after every change.
#pragma once

#include "core/file_utils.h"

#include <QList>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QVBoxLayout;

namespace palvik {

// Declared here only: the generated header of the screens' enumerations clashes with kit headers
// that declare some of the same enumerations by hand.
enum class GlobalFilePickerEnabledMimeTypesENUM;
class GlobalListItem;
class GlobalSingleChildScrollViewWidget;

struct GlobalFilePickerArgs {
    bool autofocus = false;
    // all when not set (its first value).
    GlobalFilePickerEnabledMimeTypesENUM enabledMimeTypes{};
    // The complete list, in the order of adding.
    std::function<void(const QList<PickedFile> &)> onChanged;
};

class GlobalFilePickerWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int listMaxHeight = 160;

    explicit GlobalFilePickerWidget(GlobalFilePickerArgs args, QWidget *parent = nullptr);

    // The accepted extensions of a kind, without dots, in their order.
    static const QStringList &acceptedExtensions(GlobalFilePickerEnabledMimeTypesENUM kind);

    const QList<PickedFile> &files() const { return files_; }
    bool isDialogOpen() const { return dialogOpen_; }
    // The dashed area that takes drops, and the row in it that opens the dialog.
    QWidget *dropArea() const { return dropArea_; }
    GlobalListItem *openItem() const { return openItem_; }
    // The file list's scroll view, hidden while the list is empty.
    GlobalSingleChildScrollViewWidget *listView() const { return listView_; }
    QList<QAbstractButton *> removeButtons() const;

    // Dropped or chosen files, in the platform's order.
    QCoro::Task<> onFilesAdded(QList<PickedFile> added);

private:
    QCoro::Task<> onOpenFilePicker();
    void onFileRemoved(qsizetype index);
    void rebuildList();

    GlobalFilePickerArgs args_;
    QList<PickedFile> files_;
    bool dialogOpen_ = false;
    QWidget *dropArea_ = nullptr;
    GlobalListItem *openItem_ = nullptr;
    GlobalSingleChildScrollViewWidget *listView_ = nullptr;
    QWidget *listContent_ = nullptr;
    QVBoxLayout *listLayout_ = nullptr;
    QWidget *gap_ = nullptr;
};

} // namespace palvik
