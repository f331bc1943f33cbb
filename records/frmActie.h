#pragma once

#include "core/ActionStore.h"
#include "core/CalendarLink.h"
#include "records/ChildCard.h"

#include <memory>
#include <optional>

class QCheckBox;
class QPlainTextEdit;
class ValidateWatch;
class ZirbText;
class clsInputTime;

// The card of one action of an address (tblBijzondereDagen): an appointment, task or yearly event from a start
// to an end, with its description and whether it reminds. Each save derives the calendar columns of the row from
// the start date and the moment the reminder falls due, and, while the calendar is mirrored, replaces the
// action's appointment and keeps the new appointment's identifier in the row.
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
    // day is refused with the reason, never replaced by the start.
    void cmdSave_Click() override;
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
    // Replaces the action's appointment by one of the row as written; false after the error box.
    bool mirrorSavedRow();
    // The appointment of the row as it is stored.
    CalendarLink::Removal storedAppointment() const;

    std::unique_ptr<clsInputTime> m_startTime;
    std::unique_ptr<clsInputTime> m_endTime;
    std::unique_ptr<ValidateWatch> m_eindtijdLeaving;
    // The appointment of the action as stored when Opslaan was pressed, removed once the row has been written.
    std::optional<CalendarLink::Removal> m_replacedAppointment;

    ZirbText* Datum = nullptr;
    ZirbText* Starttijd = nullptr;
    ZirbText* Einddatum = nullptr;
    ZirbText* Eindtijd = nullptr;
    QPlainTextEdit* Omschrijving = nullptr;
    QCheckBox* Herinneren = nullptr;
    QCheckBox* YearlyEvent = nullptr;
};
