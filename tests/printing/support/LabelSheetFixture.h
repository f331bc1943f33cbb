#pragma once

#include "mainwindow/support/MainWindowFixture.h"
#include "platform/print/RecordingJob.h"
#include "printing/LabelSheetEngine.h"
#include "printing/LabelSheetGeometry.h"

#include <QString>
#include <memory>

class Connection;
class QImage;

// Changes some of the engine's settings, keeping the others.
template <class Edit> void changeSettings(LabelSheetEngine& engine, Edit&& edit) {
    LabelSheetSettings settings = engine.settings();
    edit(settings);
    engine.setSettings(settings);
}

// The label format the tests print on.
inline const QString kFormat3x8 = QStringLiteral("Adresetiket A4 3x8 (63,5 x 33,9 mm)");
// The start of the box shown when the printer refuses a job.
inline const QString kFailure = QStringLiteral("Fout bij het afdrukken naar dit apparaat.\r\n");
// Whether the pixel is ink rather than paper.
bool dark(const QImage& image, int x, int y);

// The label sheet engine's surroundings: a real address book made from the template, the windows registered by
// name, the Dutch locale, this workstation "PC1" with its mark column, a selection column "Kerstkaart", and a
// recording printer that every document goes to (until a test sends them elsewhere). The statement log is on.
class LabelSheetFixture {
public:
    LabelSheetFixture();
    ~LabelSheetFixture();

    MainWindowFixture& program() { return *m_program; }
    Connection& db();
    PrintRecording recording;

    // The statements of the log that start with that text (case ignored).
    QStringList logged(const QString& start) const;

    // T 2.0, L 1.0, gaps 0.5 across and 0.2 down, labels 6.0 wide and 4.0 high, 3 across and 5 down.
    static LabelSheetFormat testFormat();
    // The test format with the text 10 % down, the alignment "Links", DejaVu Sans 10, the addresses marked in
    // "Kerstkaart" from position 1.
    static void useTestFormat(LabelSheetEngine& engine);
    // A format of the template, loaded as the print dialog loads it; false when there is no such format.
    static bool useFormat(Connection& db, LabelSheetEngine& engine, const QString& name);
    bool useFormat(LabelSheetEngine& engine, const QString& name) { return useFormat(db(), engine, name); }

private:
    std::unique_ptr<MainWindowFixture> m_program;
};
