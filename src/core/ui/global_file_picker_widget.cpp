// The file picker: drop area, open-file dialog, checks of each batch and the list of files.
#include "core/ui/global_file_picker_widget.h"

#include "core/banners/banner_widget.h"
#include "core/color_theme.h"
#include "core/files/open_file_dialog.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_pressable.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/rich_text_builder.h"
#include "data/models/enums/screens_enums.h"
#include "l10n/app_localizations.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QUrl>

namespace palvik {

namespace {

QLabel *iconOf(char32_t symbol, double size, const QColor &color) {
    auto *label = new QLabel;
    setIcon(label, symbol, size, color);
    return label;
}

constexpr char32_t paperClip = 0xE226;
const QColor destructiveRed(0xFFD5110F);

// The rounded dashed border around the area; drops anywhere on it reach the picker.
class DropArea : public QWidget {
public:
    DropArea(std::function<void(QList<PickedFile>)> onDropped, QWidget *parent)
        : QWidget(parent), onDropped_(std::move(onDropped)) {
        setObjectName(QStringLiteral("filePickerDropArea"));
        setAcceptDrops(true);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(currentColorTheme().secondaryText, 2);
        // Dash lengths count in pen widths: 4 drawn, 8 left out.
        pen.setDashPattern({2, 4});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
    void dragEnterEvent(QDragEnterEvent *event) override {
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *event) override {
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override {
        if (!event->mimeData()->hasUrls()) return;
        QList<PickedFile> files;
        for (const QUrl &url : event->mimeData()->urls())
            files << PickedFile{url.toLocalFile(), QString()};
        event->acceptProposedAction();
        onDropped_(std::move(files));
    }

private:
    std::function<void(QList<PickedFile>)> onDropped_;
};

// A file name on at most two lines, the rest cut with an ellipsis.
class FileNameLabel : public QLabel {
public:
    FileNameLabel(QString name, QWidget *parent) : QLabel(parent), name_(std::move(name)) {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(name_);
        setText(name_);
    }
    QSize sizeHint() const override {
        return {QLabel::sizeHint().width(), fontMetrics().lineSpacing() * int(lines().size())};
    }

protected:
    void resizeEvent(QResizeEvent *event) override {
        QLabel::resizeEvent(event);
        const QString text = lines().join(u'\n');
        if (text != this->text()) {
            setText(text);
            updateGeometry();
        }
    }

private:
    QStringList lines() const { return elidedLines(name_, font(), std::max(1, width()), 2); }
    QString name_;
};

QStringList namesOf(const QList<PickedFile> &files) {
    QStringList names;
    for (const PickedFile &file : files)
        names << file.name();
    return names;
}

} // namespace

const QStringList &GlobalFilePickerWidget::acceptedExtensions(GlobalFilePickerEnabledMimeTypesENUM kind) {
    static const QStringList images = {"png", "jpg", "jpeg", "gif", "bmp", "webp"};
    static const QStringList all =
        QStringList(images) << QStringList{"pdf", "svg", "mp4", "webm", "ogg", "mp3",  "wav",  "flac", "aac",
                                           "wma", "m4a", "txt", "html", "css", "js",   "json", "xml",  "zip",
                                           "rar", "7z",  "tar", "gz",   "bz2", "xz",   "exe",  "msi",  "dmg",
                                           "iso", "apk", "deb", "rpm",  "doc", "docx", "xls",  "csv"};
    return kind == GlobalFilePickerEnabledMimeTypesENUM::imagesOnly ? images : all;
}

GlobalFilePickerWidget::GlobalFilePickerWidget(GlobalFilePickerArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("globalFilePicker"));
    const ColorTheme &colors = currentColorTheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QPointer<GlobalFilePickerWidget> self(this);
    dropArea_ = new DropArea(
        [self](QList<PickedFile> files) {
            if (self) self->onFilesAdded(std::move(files));
        },
        this);
    auto *areaLayout = new QVBoxLayout(dropArea_);
    areaLayout->setContentsMargins(4, 4, 4, 4);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(iconOf(paperClip, 24, colors.mainText));
    row->addSpacing(8);
    row->addWidget(
        plainLabel(AppLocalizations::current().defaultFilePickerLabelText(), currentTextTheme().bodyMedium));
    row->addStretch();
    openItem_ = new GlobalListItem({.child = content,
                                    .onTap = [this] { onOpenFilePicker(); },
                                    .autofocus = args_.autofocus,
                                    .backgroundColor = colors.backgroundLight},
                                   dropArea_);
    areaLayout->addWidget(openItem_);
    column->addWidget(dropArea_);

    gap_ = new QWidget(this);
    gap_->setFixedHeight(8);
    column->addWidget(gap_);
    listContent_ = new QWidget;
    listLayout_ = new QVBoxLayout(listContent_);
    listLayout_->setContentsMargins(0, 0, 0, 0);
    listLayout_->setSpacing(4);
    listView_ = new GlobalSingleChildScrollViewWidget(listContent_, {.showShadows = true}, this);
    column->addWidget(listView_);
    rebuildList();
}

QList<QAbstractButton *> GlobalFilePickerWidget::removeButtons() const {
    QList<QAbstractButton *> out;
    for (QAbstractButton *b :
         listContent_->findChildren<QAbstractButton *>(QStringLiteral("filePickerRemove")))
        out << b;
    return out;
}

QCoro::Task<> GlobalFilePickerWidget::onOpenFilePicker() {
    if (dialogOpen_) co_return;
    dialogOpen_ = true;
    QPointer<GlobalFilePickerWidget> self(this);
    std::optional<QStringList> chosen;
    try {
        chosen =
            co_await OpenFileDialog::current().chooseFiles(this, acceptedExtensions(args_.enabledMimeTypes));
    } catch (const std::exception &) {
        // A dialog that failed counts as cancelled; the next click opens it again.
    }
    if (!self) co_return;
    dialogOpen_ = false;
    if (!chosen || chosen->isEmpty()) co_return;
    QList<PickedFile> files;
    for (const QString &path : *chosen)
        files << PickedFile{path, mimeTypeFromFileExtension(fileExtensionOf(path))};
    co_await onFilesAdded(std::move(files));
}

QCoro::Task<> GlobalFilePickerWidget::onFilesAdded(QList<PickedFile> added) {
    const AppLocalizations &l = AppLocalizations::current();
    const QStringList listed = namesOf(files_);
    QStringList duplicates;
    for (const PickedFile &file : added)
        if (listed.contains(file.name())) duplicates << file.name();
    if (!duplicates.isEmpty()) {
        GlobalBanner::showInfoBanner(l.filePickerFilesAlreadyAddedErrorBannerText(duplicates));
        co_return;
    }

    const QStringList &extensions = acceptedExtensions(args_.enabledMimeTypes);
    QList<PickedFile> accepted;
    QStringList unsupportedExtensions, unsupportedNames;
    for (const PickedFile &file : added) {
        if (file.isExtensionAny(extensions)) {
            accepted << file;
            continue;
        }
        const QString extension = fileExtensionOf(file.name());
        unsupportedExtensions << (extension.isEmpty() ? QString() : u'.' + extension);
        unsupportedNames << file.name();
    }
    if (!unsupportedNames.isEmpty())
        GlobalBanner::showErrorBanner(
            l.filePickerUnsupportedFileExtensionsErrorBannerText(unsupportedExtensions, unsupportedNames));

    QPointer<GlobalFilePickerWidget> self(this);
    QList<PickedFile> readable;
    QStringList unreadable;
    for (const PickedFile &file : accepted) {
        if (!file.mimeType.isEmpty()) {
            readable << file;
            continue;
        }
        try {
            readable << co_await file.withResolvedMimeType();
        } catch (const std::exception &) {
            unreadable << file.name();
        }
        if (!self) co_return;
    }
    if (!unreadable.isEmpty()) GlobalBanner::showErrorBanner(l.filePickerFileErrorBannerText(unreadable));

    files_ << readable;
    if (args_.onChanged) args_.onChanged(files_);
    rebuildList();
}

void GlobalFilePickerWidget::onFileRemoved(qsizetype index) {
    if (index < 0 || index >= files_.size()) return;
    files_.removeAt(index);
    if (args_.onChanged) args_.onChanged(files_);
    rebuildList();
}

void GlobalFilePickerWidget::rebuildList() {
    while (QLayoutItem *item = listLayout_->takeAt(0)) {
        if (QWidget *w = item->widget()) w->deleteLater();
        delete item;
    }
    const ColorTheme &colors = currentColorTheme();
    for (qsizetype i = 0; i < files_.size(); ++i) {
        auto *row = new QWidget(listContent_);
        row->setObjectName(QStringLiteral("filePickerFile"));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(iconOf(paperClip, 16, colors.mainText));
        layout->addSpacing(4);
        auto *name = new FileNameLabel(files_.at(i).name(), row);
        name->setObjectName(QStringLiteral("filePickerFileName"));
        layout->addWidget(name, 1);
        auto *remove = new KitIconPressable(Icons::close, 16, true, row);
        remove->setObjectName(QStringLiteral("filePickerRemove"));
        remove->setSymbol(Icons::close, destructiveRed);
        connect(remove, &QAbstractButton::clicked, this, [this, i] { onFileRemoved(i); });
        layout->addWidget(remove);
        listLayout_->addWidget(row);
        // Shown now, not on the next event loop pass, so that the height below counts it.
        row->show();
    }
    const bool shown = !files_.isEmpty();
    gap_->setVisible(shown);
    listView_->setVisible(shown);
    if (shown) {
        listContent_->adjustSize();
        listView_->setFixedHeight(std::min(listMaxHeight, listLayout_->sizeHint().height()));
    }
}

} // namespace palvik
