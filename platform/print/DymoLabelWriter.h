#pragma once

#include "platform/print/LabelWriter.h"

#include <QImage>
#include <QPageLayout>
#include <QStringList>
#include <functional>
#include <optional>

class DriverRaster;
class QPrinter;

// The DYMO LabelWriter's object, on a printer queue of the printing system: labels are collected as texts and
// printed, one label a page, from the print dialog, on the label the queue holds or the one chosen in the dialog.
// It exists only where a queue drives a LabelWriter, that is where the make and model the queue's driver gives
// begins with "DYMO LabelWriter" (the driver's tape printers of that family do not count). A queue that does not
// take the labels, or labels that do not fit the label, throw a VbError saying why in the user's language.
class DymoLabelWriter : public LabelWriter {
public:
    // The object on the queue the labels went to last in this run of the program while it is there, else on the first
    // LabelWriter queue (with a note naming the one gone); null when there is no LabelWriter queue.
    static std::unique_ptr<LabelWriter> create();
    // The first installed queue of a LabelWriter; empty when there is none.
    static QString labelWriterQueue();
    // The label a print on that queue goes on: the one of the driver's labels chosen in the print dialog (by its
    // key, such as "w162h90"; empty or one the queue does not offer for none), else the one the queue holds (the
    // user's choice, else its default); the margins are the queue's printable area on it. None, with the reason in
    // the user's language, when the queue tells none.
    static std::optional<QPageLayout> labelPage(const QString& queue, const QString& chosen, QString& reason);
    // Why the labels cannot be printed on that label of the queue, in the user's language: a label of several
    // side by side, or an address whose lines fit it at no size the program prints, not even broken. Empty when
    // every one fits.
    static QString layoutProblem(const QPageLayout& page, const QStringList& labels, const QString& queue);
    // Draws the labels into a PDF file, one label a page on that paper, `going` after each one. False when the file
    // could not be written, or `going` stopped it halfway.
    static bool writePdf(const QPageLayout& page, const QStringList& labels, const QString& pdfFile,
                         const std::function<bool(int drawn)>& going = {});
    // Draws one label on a picture of the driver's raster, as on that paper.
    static void drawOnRaster(QImage& picture, const QPageLayout& page, const QString& label);
    enum class Sent {
        Taken,   // the queue took the whole job
        Refused, // the queue did not take it; the reason says why
        Stopped, // stopped halfway: the queue prints none of it
    };
    // After each label drawn, with the number drawn so far; false stops the job.
    using Going = std::function<bool(int drawn)>;
    // Sends the labels to the queue as one job on that label, each drawn when its turn comes and passed on at
    // once: the driver's own raster where it takes one, else a PDF. Refused, with the reason in the user's language,
    // when the queue did not take them.
    static Sent sendToQueue(const QString& queue, const QPageLayout& page, const QStringList& labels, int copies,
                            QString& reason, const Going& going = {});

    void AddAddress(const QString& labelText) override;
    // The print dialog over the owner window, on the queue the labels went to last (while it is there), else on the
    // first LabelWriter's; the user may choose another printer, another label, a number of copies or a file. OK
    // prints the labels collected so far as one job, showing its progress while it is sent, to be stopped. The flag
    // has no effect.
    void ShowPrintDlg(QWidget* owner, bool flag) override;
    bool Stopped() const override { return m_stopped; }
    // The queue the labels went to last, gone from the printing system since, and the one the dialog opens on
    // instead; told once, after which the dialog opens on that one without a word.
    QString PrinterNote() const override { return m_note; }

    QStringList labels() const { return m_labels; }
    // The queue the print dialog opens on.
    QString queue() const { return m_queue; }

private:
    explicit DymoLabelWriter(const QString& queue) : m_queue(queue) {}
    // Prints the labels on the queue the dialog left, on its label; throws when they cannot be printed there.
    void printChosen(QWidget* owner, const QPrinter& chosen);

    QString m_queue;
    QStringList m_labels;
    bool m_stopped = false;
    QString m_note;
};

// Registers the LabelWriter's object under its program name, so that the program creates it by that name.
void RegisterDymoLabelWriter();
