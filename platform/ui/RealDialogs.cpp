#include "platform/ui/RealDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace RealDialogs {

QString folder(QWidget* owner, const QString& caption, const QString& startFolder, bool includeFiles) {
    QFileDialog dialog(owner, caption, startFolder);
    dialog.setFileMode(includeFiles ? QFileDialog::AnyFile : QFileDialog::Directory);
    if (!includeFiles)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

DialogSeam::FileAnswer files(QWidget* owner, const DialogSeam::FileRequest& request) {
    QFileDialog dialog(owner, request.caption, request.folder);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save          ? QFileDialog::AnyFile
                       : request.multiSelect ? QFileDialog::ExistingFiles
                       : request.mustExist   ? QFileDialog::ExistingFile
                                             : QFileDialog::AnyFile);
    // The descriptions show as the caller wrote them; the patterns Qt needs stay behind them.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.nameFilters.isEmpty()) {
        dialog.setNameFilters(request.nameFilters);
        dialog.selectNameFilter(request.nameFilters.value(request.filter, request.nameFilters.first()));
    }
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    DialogSeam::FileAnswer answer;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return answer;
    answer.accepted = true;
    answer.files = dialog.selectedFiles();
    answer.filter = qMax(0, int(request.nameFilters.indexOf(dialog.selectedNameFilter())));
    return answer;
}

DialogSeam::ColorAnswer color(QWidget* owner, const DialogSeam::ColorRequest& request) {
    QColorDialog dialog(request.initial, owner);
    DialogSeam::ColorAnswer answer;
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    answer.accepted = true;
    answer.color = dialog.selectedColor();
    return answer;
}

DialogSeam::FontAnswer font(QWidget* owner, const DialogSeam::FontRequest& request) {
    QFontDialog dialog(request.initial, owner);
    DialogSeam::FontAnswer answer;
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    answer.accepted = true;
    answer.font = dialog.selectedFont();
    return answer;
}

bool print(QWidget* owner, QPrinter& printer, const DialogSeam::PrintRequest& request) {
    QPrintDialog dialog(&printer, owner);
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
    if (request.pageNumbers)
        options |= QAbstractPrintDialog::PrintPageRange;
    if (request.selection)
        options |= QAbstractPrintDialog::PrintSelection;
    if (request.printToFile)
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    dialog.setMinMax(1, 65535);
    if (request.range == 1 && request.pageNumbers) {
        dialog.setPrintRange(QAbstractPrintDialog::PageRange);
        dialog.setFromTo(request.fromPage, request.toPage);
    } else if (request.range == 2 && request.selection) {
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    }
    return dialog.exec() == QDialog::Accepted;
}

bool pageSetup(QWidget* owner, QPrinter& printer, const DialogSeam::PageRequest&) {
    QPageSetupDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

QString input(QWidget* owner, const QString& prompt, const QString& title, const QString& defaultValue) {
    bool ok = false;
    const QString text = QInputDialog::getText(owner, title, prompt, QLineEdit::Normal, defaultValue, &ok);
    return ok ? text : QString();
}

} // namespace RealDialogs
