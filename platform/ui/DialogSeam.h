#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QMap>
#include <QPageLayout>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// The common dialogs (folder, open, save, colour, font, print, page setup) and the input box go through here, so that
// tests can answer them and no modal dialog blocks a test. When automatic (also switched on by QUORVEL_MESSAGE_LOG in
// the environment), no dialog is shown: each takes the next answer scripted for its kind, or is cancelled, and is
// recorded. A scripted answer is also taken when the seam is not automatic.
namespace DialogSeam {

// What a file dialog is asked to show.
struct FileRequest {
    bool save = false;
    QString caption; // empty: the dialog's own title
    QString folder;  // the folder it opens in
    QString fileName;
    QStringList nameFilters; // Qt name filters, "description (pattern pattern)"
    int filter = 0;          // the entry shown first, from 0
    bool multiSelect = false;
    bool mustExist = false;
    bool confirmOverwrite = false;
    QString defaultSuffix;
};
struct FileAnswer {
    bool accepted = false;
    QStringList files; // full paths
    int filter = 0;    // the entry in force when the dialog closed, from 0
};

struct ColorRequest {
    QColor initial;
    QList<QColor> customColors; // recorded by the seam: the 16 custom colours the dialog offered
};
struct ColorAnswer {
    bool accepted = false;
    QColor color;
    QMap<int, QColor> customColors; // custom colours the user defined, by their index
};

struct FontRequest {
    QFont initial;
    bool effects = false; // underline and strikeout offered
    int minSize = 0;      // 0: no limit
    int maxSize = 0;
};
struct FontAnswer {
    bool accepted = false;
    QFont font;
};

// The print dialog works on a printer: it starts from the printer's settings and leaves the chosen ones there.
struct PrintRequest {
    QString printerName;
    bool pageNumbers = true; // a page range may be chosen
    bool selection = true;   // the selection may be chosen
    bool printToFile = true; // printing to a file may be chosen
    int range = 0;           // 0 all, 1 pages, 2 selection
    int fromPage = 0;
    int toPage = 0;
};
struct PrintAnswer {
    bool accepted = false;
    QString printerName; // empty: the printer stays
    int range = 0;       // 0 all, 1 pages, 2 selection
    int fromPage = 0;
    int toPage = 0;
    int copies = 1;
    bool collate = false;
    QString outputFile; // not empty: printed to this file
    QString pageSize;   // not empty: the key of the printer's page size chosen in its properties
};

struct PageRequest {
    QString printerName;
    bool margins = true;
    bool orientation = true;
    bool paper = true;
    bool printer = true;
};
struct PageAnswer {
    bool accepted = false;
    QPageLayout layout;
};

struct Shown {
    QString kind; // "folder", "open", "save", "colour", "font", "print", "page", "input"
    QString caption;
    QString startFolder;
    QString answer; // the chosen folder or files (joined by "|"), colour name, font, printer, typed text; empty when
                    // cancelled
    QString prompt; // an input box's question
};

void setAutomatic(bool on);
bool isAutomatic();
// The next folder dialog's answer; the empty text cancels it.
void scriptAnswer(const QString& answer);
void scriptFiles(const FileAnswer& answer);
void scriptColor(const ColorAnswer& answer);
void scriptFont(const FontAnswer& answer);
void scriptPrint(const PrintAnswer& answer);
void scriptPage(const PageAnswer& answer);
// The next input box's text; the empty text cancels it.
void scriptInput(const QString& text);

// Every dialog since the last clear, in order, and the requests of each structured kind.
QList<Shown> shown();
QList<FileRequest> fileRequests();
QList<ColorRequest> colorRequests();
QList<FontRequest> fontRequests();
QList<PrintRequest> printRequests();
QList<PageRequest> pageRequests();
void clear();
} // namespace DialogSeam

// The folder dialog: the chosen folder's path, or the empty text when cancelled. With includeFiles the user may
// also pick a file.
QString ShowFolderDialog(QWidget* owner, const QString& caption, const QString& startFolder, bool includeFiles);
DialogSeam::FileAnswer ShowFileDialog(QWidget* owner, const DialogSeam::FileRequest& request);
// The colour dialog offers the program-wide custom colours of QColorDialog and leaves the user's there.
DialogSeam::ColorAnswer ShowColorDialog(QWidget* owner, const DialogSeam::ColorRequest& request);
DialogSeam::FontAnswer ShowFontDialog(QWidget* owner, const DialogSeam::FontRequest& request);
// True when confirmed; the printer then holds the chosen settings.
bool ShowPrintDialog(QWidget* owner, QPrinter& printer, const DialogSeam::PrintRequest& request);
bool ShowPageSetupDialog(QWidget* owner, QPrinter& printer, const DialogSeam::PageRequest& request);
// VB's InputBox: the prompt over a one-line text box that opens with the default text, under the title. The text as
// the user left it, or the empty text when cancelled.
QString InputBox(QWidget* owner, const QString& prompt, const QString& title, const QString& defaultValue);

// True while a dialog of the platform's own stands open: a file, folder, colour, font, print, page-setup or input
// dialog, or a message box. The user is typing or choosing in it; nothing should take the keyboard from it.
bool PlatformDialogOpen();
