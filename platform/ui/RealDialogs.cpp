#include "platform/ui/RealDialogs.h"

#include "platform/ui/QtPart.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QFileSystemWatcher>
#include <QFontDialog>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLocale>
#include <QMimeDatabase>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>

namespace {
// Qt's list of files writes sizes and dates in the computer's notation and names a folder in words its file dialog
// alone translates: here they follow the program's language, as the rest of the dialog does.
class FileColumnsInLanguage : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        switch (index.column()) {
        case 1:
            return files->isDir(file) ? QString() : QLocale().formattedDataSize(files->size(file));
        case 2:
            if (files->isDir(file))
                return QCoreApplication::translate("QFileDialog", "Folder");
            break;
        case 3:
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// A dialog over its owner, run modally. The owner may go while the dialog runs (the user closes the window, the
// session ends): the dialog then goes with it, as its child, and counts as cancelled, instead of being freed a
// second time when the caller's frame ends.
template <typename Dialog> class OverOwner {
public:
    template <typename... Args>
    explicit OverOwner(Args&&... args) : m_dialog(new Dialog(std::forward<Args>(args)...)) {}
    ~OverOwner() { delete m_dialog.data(); }
    OverOwner(const OverOwner&) = delete;
    OverOwner& operator=(const OverOwner&) = delete;

    Dialog& operator*() const { return *m_dialog; }
    Dialog* operator->() const { return m_dialog.data(); }
    // True when confirmed, and the dialog is still there to be read.
    bool exec() { return m_dialog->exec() == QDialog::Accepted && m_dialog; }

private:
    QPointer<Dialog> m_dialog;
};

// A file's type and icon from its name alone. Qt's own provider reads the start of every file a folder holds to
// tell its type, and closing a file this process has read drops every lock the process holds on it: a folder with
// the address book in it would take the locks of the open connections, and the next program to open the book would
// start its journal afresh under them.
class FileKindByName : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override { return QFileIconProvider::icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType kind = m_types.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return kind.comment().isEmpty() ? kind.name() : kind.comment();
    }

private:
    QMimeDatabase m_types;
};

// Keeps a file dialog's list of the folder it shows up to date without following every change of that folder. Qt's
// own list reads the folder again at each change it hears of: beside an address book on a share, where each
// transaction of every workstation makes and removes the book's rollback journal, some 80 times a second. This one
// looks at the folder at most a few times a second, and lists it again only when the names in it changed.
class FolderRefresh : public QObject {
public:
    static constexpr int kLookMs = 300;

    FolderRefresh(QFileDialog& dialog, QFileSystemModel& files) : QObject(&dialog), m_files(files) {
        files.setOption(QFileSystemModel::DontWatchForChanges);
        m_look.setSingleShot(true);
        m_look.setInterval(kLookMs);
        connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
            if (!m_look.isActive())
                m_look.start();
        });
        connect(&m_look, &QTimer::timeout, this, &FolderRefresh::look);
        connect(&dialog, &QFileDialog::directoryEntered, this, &FolderRefresh::follow);
        follow(dialog.directory().absolutePath());
    }

private:
    // The names in the folder, without the rollback journals of the databases there: each lives for one
    // transaction.
    static QStringList namesIn(const QString& folder) {
        QStringList names =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        const QString journal = QStringLiteral("-journal");
        names.removeIf([&names, &journal](const QString& name) {
            return name.endsWith(journal) && names.contains(name.chopped(journal.size()));
        });
        return names;
    }

    void follow(const QString& folder) {
        if (!m_watcher.directories().isEmpty())
            m_watcher.removePaths(m_watcher.directories());
        m_folder = QDir(folder).absolutePath();
        m_names = namesIn(m_folder);
        m_watcher.addPath(m_folder);
    }

    void look() {
        QStringList names = namesIn(m_folder);
        if (names == m_names)
            return;
        m_names = std::move(names);
        // The list reads a folder again when the folder becomes its root anew; meanwhile the dialog is not told of
        // the passing root, which would land in its history.
        const QSignalBlocker quiet(&m_files);
        m_files.setRootPath(QString());
        m_files.setRootPath(m_folder);
    }

    QFileSystemModel& m_files;
    QFileSystemWatcher m_watcher;
    QTimer m_look;
    QString m_folder;
    QStringList m_names;
};

// The provider outlives the dialog: the dialog does not take it over.
void showFileList(QFileDialog& dialog, FileKindByName& kinds) {
    // The desktop's own dialogs read the files of a folder to tell their types, as Qt's provider does.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&kinds);
    dialog.setProxyModel(new FileColumnsInLanguage(&dialog));
    if (auto* files = qtPart<QFileSystemModel>(&dialog))
        new FolderRefresh(dialog, *files);
    // Qt sizes the name column for some twenty letters and leaves the room to the right empty: letters named after
    // their addressee and date were cut in the middle. The name takes the room; the type shows its words whole.
    auto* details = qtPart<QTreeView>(&dialog, "treeView");
    if (!details)
        return;
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->resizeSection(2, header->fontMetrics().horizontalAdvance(QStringLiteral("Microsoft Word 2007-document  ")));
    dialog.resize(qMax(dialog.width(), 900), qMax(dialog.height(), 460));
    // The places beside it show the folder names whole.
    if (auto* places = qtPart<QSplitter>(&dialog, "splitter"))
        places->setSizes({170, dialog.width() - 170});
}
} // namespace

namespace RealDialogs {

QString folder(QWidget* owner, const QString& caption, const QString& startFolder, bool includeFiles) {
    FileKindByName kinds;
    OverOwner<QFileDialog> dialog(owner, caption, startFolder);
    showFileList(*dialog, kinds);
    dialog->setFileMode(includeFiles ? QFileDialog::AnyFile : QFileDialog::Directory);
    if (!includeFiles)
        dialog->setOption(QFileDialog::ShowDirsOnly);
    if (!dialog.exec() || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().first();
}

DialogSeam::FileAnswer files(QWidget* owner, const DialogSeam::FileRequest& request) {
    FileKindByName kinds;
    OverOwner<QFileDialog> dialog(owner, request.caption, request.folder);
    showFileList(*dialog, kinds);
    dialog->setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(request.save          ? QFileDialog::AnyFile
                        : request.multiSelect ? QFileDialog::ExistingFiles
                        : request.mustExist   ? QFileDialog::ExistingFile
                                              : QFileDialog::AnyFile);
    // The descriptions show as the caller wrote them; the patterns Qt needs stay behind them.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.nameFilters.isEmpty()) {
        dialog->setNameFilters(request.nameFilters);
        dialog->selectNameFilter(request.nameFilters.value(request.filter, request.nameFilters.first()));
    }
    dialog->setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.fileName);
    DialogSeam::FileAnswer answer;
    if (!dialog.exec() || dialog->selectedFiles().isEmpty())
        return answer;
    answer.accepted = true;
    answer.files = dialog->selectedFiles();
    answer.filter = qMax(0, int(request.nameFilters.indexOf(dialog->selectedNameFilter())));
    return answer;
}

DialogSeam::ColorAnswer color(QWidget* owner, const DialogSeam::ColorRequest& request) {
    OverOwner<QColorDialog> dialog(request.initial, owner);
    DialogSeam::ColorAnswer answer;
    if (!dialog.exec())
        return answer;
    answer.accepted = true;
    answer.color = dialog->selectedColor();
    return answer;
}

DialogSeam::FontAnswer font(QWidget* owner, const DialogSeam::FontRequest& request) {
    OverOwner<QFontDialog> dialog(request.initial, owner);
    DialogSeam::FontAnswer answer;
    if (!dialog.exec())
        return answer;
    answer.accepted = true;
    answer.font = dialog->selectedFont();
    return answer;
}

bool print(QWidget* owner, QPrinter& printer, const DialogSeam::PrintRequest& request) {
    OverOwner<QPrintDialog> dialog(&printer, owner);
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
    if (request.pageNumbers)
        options |= QAbstractPrintDialog::PrintPageRange;
    if (request.selection)
        options |= QAbstractPrintDialog::PrintSelection;
    if (request.printToFile)
        options |= QAbstractPrintDialog::PrintToFile;
    dialog->setOptions(options);
    dialog->setMinMax(1, 65535);
    if (request.range == 1 && request.pageNumbers) {
        dialog->setPrintRange(QAbstractPrintDialog::PageRange);
        dialog->setFromTo(request.fromPage, request.toPage);
    } else if (request.range == 2 && request.selection) {
        dialog->setPrintRange(QAbstractPrintDialog::Selection);
    }
    return dialog.exec();
}

bool pageSetup(QWidget* owner, QPrinter& printer, const DialogSeam::PageRequest&) {
    OverOwner<QPageSetupDialog> dialog(&printer, owner);
    return dialog.exec();
}

QString input(QWidget* owner, const QString& prompt, const QString& title, const QString& defaultValue) {
    bool ok = false;
    const QString text = QInputDialog::getText(owner, title, prompt, QLineEdit::Normal, defaultValue, &ok);
    return ok ? text : QString();
}

} // namespace RealDialogs
