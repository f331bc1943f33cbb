#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "core/ActionStore.h"
#include "core/CalendarLink.h"
#include "records/ChildCard.h"

#include <memory>
#include <optional>
#endif

class QCheckBox;
class QPlainTextEdit;
class ValidateWatch;
class ZirbText;
class clsInputTime;

// The card of one action of an address (tblBijzondereDagen): an appointment, task or yearly event from a start
// to an end, with its description and whether it reminds. Each save derives the calendar columns of the row from
// the start date and the moment the reminder falls due, and, while the calendar is mirrored, writes the action's
// appointment (the one it has, changed in place, or a new one) and keeps its identifier in the row.
class frmActie : public ChildCard {
    Q_OBJECT

public:
    using Key = ActionKey;

    explicit frmActie(QWidget* parent = nullptr);
    ~frmActie() override;

    // Binds the card to the action of that key, but only while an address is selected in the main list.
    void showRow(ActionKey key);

private:
    void bindNewRow() override { showRow(ActionKey{}); }
    QStringList deletedNames() const override;
    // The card's own step of Opslaan, before the navigator's save: an end time before the start time of the same
    // day is refused with the reason, never replaced by the start; so is a time the clock skips that day.
    void cmdSave_Click() override;
    bool timesOnTheClock();
    void Eindtijd_Validate();
    void buildControls();
    QCheckBox* tick(const char* name, const QString& caption, const QString& tag, int top);
    void oNav_RecordsLoaded();
    void oNav_VoorOpslaanRecord();
    void oNav_RecordOpgeslagen();
    void oNav_VoorRecordVerwijderd();
    void oNav_RecordVerwijderd();
    bool endBeforeStart() const;
    // The steps of VoorOpslaanRecord; a failure throws and ends them.
    void deriveColumns();
    // Writes the action's appointment as the row is written; false after the error box.
    bool mirrorSavedRow();
    // The appointment of the row as it is stored.
    CalendarLink::Removal storedAppointment() const;

    // While a save of a stored action runs: its appointment as the action was stored before.
    std::optional<CalendarLink::Values> m_stored;
    std::unique_ptr<clsInputTime> m_startTime;
    std::unique_ptr<clsInputTime> m_endTime;
    std::unique_ptr<ValidateWatch> m_eindtijdLeaving;

    ZirbText* Datum = nullptr;
    ZirbText* Starttijd = nullptr;
    ZirbText* Einddatum = nullptr;
    ZirbText* Eindtijd = nullptr;
    QPlainTextEdit* Omschrijving = nullptr;
    QCheckBox* Herinneren = nullptr;
    QCheckBox* YearlyEvent = nullptr;
};
