/*
 * Runs the action card: it builds the boxes, lets two clsInputTime objects make the start and end
 * boxes time fields, and follows the navigator's signals through a save or a delete. Opslaan first
 * passes cmdSave_Click, which cancels the save for an end before the start or for a time the clock
 * skips. VoorOpslaanRecord then keeps the stored appointment in m_stored and derives the row's
 * calendar columns. After the save, RecordOpgeslagen writes the appointment from m_stored and the
 * saved row and closes the card; a delete removes the stored appointment first.
 */
#include "records/frmActie.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/ActionStore.h"
#include "core/SqlHelpers.h"
#include "core/TextHelpers.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "framework/FieldRules.h"
#include "framework/FieldText.h"
#include "framework/WindowControls.h"
#include "framework/WindowNames.h"
#include "framework/clsNavigation.h"
#include "platform/db/AdoError.h"
#include "platform/db/Field.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedTextRules.h"
#include "platform/ui/ValidateWatch.h"
#include "platform/vb/Clock.h"
#include "platform/vb/LocalTimes.h"
#include "platform/vb/ProgramText.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbText.h"
#include "records/ActionAppointment.h"
#include "records/ActionOpener.h"
#include "records/CardControls.h"
#include "records/RecordRows.h"
#include "records/StoredNames.h"
#include "records/clsInputTime.h"
#include "records/frmAdres.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <utility>

namespace {
const QString kFrmActieSource = WindowName::frmActie;
constexpr int kButtonTop = 3600;

// A typed date as the date it converts to; a text that converts to none is VB's type mismatch.
QDate convertedDate(const QString& typed) {
    // The converter is given a copy, as it takes a modifiable text; a null result or a date that
    // does not convert gives an invalid date, and so the type mismatch.
    QString text = typed;
    const Variant converted = ConvertDateZirbtext(text);
    const QDate date = converted.isNull() ? QDate() : Vb::CDate(converted.toString()).date();
    if (!date.isValid())
        throw VbError(VbErrTypeMismatch, QStringLiteral("Type mismatch"));
    return date;
}

// A time of the form "hh:mm" as the moment it names on a fixed day.
QTime timeOf(const QString& text) {
    // "09:30" is read as 09:30:00 on the fixed day and gives 09:30; clsInputTime::isTime builds
    // the same moment, so callers test the text with it.
    return Vb::CDate(QStringLiteral("2005-1-1 ") + text + QStringLiteral(":00")).time();
}

QString hoursOf(const QTime& time) {
    return time.toString(QStringLiteral("HH:mm"));
}

// Why a time the clock skips that day cannot be saved; empty when the clock shows it.
QString skippedTime(const QString& day, const QString& time, const LocalMoment& moment) {
    // %3 and %4 are the clock times of the jump that LocalTimes reports, shown as hours and
    // minutes; %3 appears twice in the message.
    return QStringLiteral("Op %1 bestaat %2 niet: die nacht gaat de klok van %3 vooruit naar %4. Kies een tijd voor "
                          "%3 of vanaf %4.")
        .arg(day, time, hoursOf(moment.from), hoursOf(moment.to));
}

// Which of the two is meant of times the clock shows twice that day.
QString twiceShownTimes(const QString& day, const QStringList& times, const LocalMoment& moment) {
    // The verb agrees with the count: one time gives "komt", two give "komen", with the times
    // joined by "en".
    return QStringLiteral("Op %1 %2 %3 twee keer voor: die nacht gaat de klok om %4 terug naar %5. De actie geldt "
                          "de eerste keer, voordat de klok wordt teruggezet.")
        .arg(day, times.size() == 1 ? QStringLiteral("komt") : QStringLiteral("komen"),
             times.join(QStringLiteral(" en ")), hoursOf(moment.from), hoursOf(moment.to));
}
} // namespace

frmActie::frmActie(QWidget* parent) : ChildCard(AddressCardWindow::RowList::Actions, parent) {
    setObjectName(kFrmActieSource);
    // The boxes exist only after buildControls, so the time fields are attached after it.
    buildControls();
    m_startTime = std::make_unique<clsInputTime>();
    m_startTime->SetZirbText(Starttijd);
    m_endTime = std::make_unique<clsInputTime>();
    m_endTime->SetZirbText(Eindtijd);
    // The end box gets a watch of its own besides the one its time field holds, so that leaving it
    // empty fills in the start time.
    m_eindtijdLeaving = std::make_unique<ValidateWatch>(Eindtijd);
    connect(m_eindtijdLeaving.get(), &ValidateWatch::Validate, this, &frmActie::Eindtijd_Validate);
    Form_Load();
    useFocusColours(Omschrijving, OleColor(g_lBackColor2));
    connect(nav(), &clsNavigation::RecordsLoaded, this, &frmActie::oNav_RecordsLoaded);
    connect(nav(), &clsNavigation::VoorOpslaanRecord, this, &frmActie::oNav_VoorOpslaanRecord);
    connect(nav(), &clsNavigation::RecordOpgeslagen, this, &frmActie::oNav_RecordOpgeslagen);
    connect(nav(), &clsNavigation::VoorRecordVerwijderd, this, &frmActie::oNav_VoorRecordVerwijderd);
    connect(nav(), &clsNavigation::RecordVerwijderd, this, &frmActie::oNav_RecordVerwijderd);
}

frmActie::~frmActie() = default;

// Places the label at 4560 twips and the box at 6180, both a few twips below the given top; the
// tag is stored on the box as the property "Tag".
QCheckBox* frmActie::tick(const char* name, const QString& caption, const QString& tag, int top) {
    // The box alone; its caption stands in a label before it.
    placeLabel(QStringLiteral("lbl") + QLatin1String(name), caption, twipsRectToPixels(4560, top + 30, 1560, 255),
               this);
    auto* box = new QCheckBox(this);
    box->setObjectName(QLatin1String(name));
    box->setProperty("Tag", tag);
    box->setGeometry(twipsRectToPixels(6180, top + 22, 240, 255));
    return box;
}

void frmActie::buildControls() {
    using CardControls::input;
    setWindowTitle(QStringLiteral("Actie"));
    setFixedDesignSize(6780, 4290);

    placeLabel(QStringLiteral("lblStart"), QStringLiteral("Starttijd"), twipsRectToPixels(240, 270, 1440, 255), this);
    Datum =
        input(this, "Datum", QStringLiteral("|DatumAgendapunt|*Verplicht*"), twipsRectToPixels(1800, 240, 1500, 300));
    Datum->setMask(ZirbControls::zmDateMask);
    Starttijd = input(this, "Starttijd", QStringLiteral("|Starttijd|*tijd*"), twipsRectToPixels(3420, 240, 840, 300));
    Herinneren = tick("Herinneren", QStringLiteral("Herinnering"), QStringLiteral("|Herinneren|"), 240);

    placeLabel(QStringLiteral("lblEind"), QStringLiteral("Eindtijd"), twipsRectToPixels(240, 690, 1440, 255), this);
    Einddatum =
        input(this, "Einddatum", QStringLiteral("|Einddatum|*Verplicht*"), twipsRectToPixels(1800, 660, 1500, 300));
    Einddatum->setMask(ZirbControls::zmDateMask);
    Eindtijd = input(this, "Eindtijd", QStringLiteral("|Eindtijd|*tijd*"), twipsRectToPixels(3420, 660, 840, 300));
    YearlyEvent = tick("YearlyEvent", QStringLiteral("Jaarlijkse actie"), QStringLiteral("|YearlyEvent|"), 660);

    placeLabel(QStringLiteral("lblOmschrijving"), QStringLiteral("Omschrijving actie"),
               twipsRectToPixels(240, 1110, 3000, 255), this);
    Omschrijving = CardControls::memo(this, "Omschrijving", QStringLiteral("|Omschrijving|*Verplicht*"),
                                      twipsRectToPixels(240, 1380, 6300, 2040));

    placeEditButtons(kButtonTop, QStringLiteral("Actie"));
}

// bindNewRow calls this with an empty key, so a new action is also bound only while an address is
// selected; without one the card stays unbound and shows no message.
void frmActie::showRow(ActionKey key) {
    if (!nav())
        return;
    // An action is saved under the address selected in the main list and shown on the address card.
    const MainListWindow* main = MainListWindow::loaded();
    if (!main || !main->listedAddress())
        return;
    bind(ActionStore::cardQuery(key), QStringLiteral("BijzondereDagenID"), false);
}

void frmActie::oNav_RecordsLoaded() {
    // Only a new row whose start date is still empty gets today in both dates, so a later
    // RecordsLoaded never overwrites a date already typed; the caret then goes to the start time.
    if (!nav()->isNewRecord() || !Datum->text().isEmpty())
        return;
    const QString today = Clock::today().toString(QStringLiteral("dd-MM-yyyy"));
    Datum->setText(today);
    Einddatum->setText(today);
    Starttijd->txtInput()->setFocus();
}

// An end left empty is the start; an end typed is kept as typed: the save refuses one that is no time or that lies
// before the start.
void frmActie::Eindtijd_Validate() {
    if (TypedTextRules::nothingTyped(Eindtijd->text()))
        Eindtijd->setText(Starttijd->text());
}

// Example: equal dates, start 14:00 and end 09:30 give true; an end of 14:00 or a later end date
// gives false, as does any date or time that does not read as one.
bool frmActie::endBeforeStart() const {
    const QDate start = ProgramText::toDate(Datum->text()).date();
    const QDate end = ProgramText::toDate(Einddatum->text()).date();
    const QString startTime = Starttijd->text();
    const QString endTime = Eindtijd->text();
    // An end date before the start becomes the start date when the row is written; only a day's times can clash.
    if (!start.isValid() || !end.isValid() || end > start || !clsInputTime::isTime(startTime) ||
        !clsInputTime::isTime(endTime))
        return false;
    return timeOf(endTime) < timeOf(startTime);
}

// The times typed as the computer's clock has them that day: one it skips is refused with the reason, for one it
// shows twice the card says which is meant. False when the save is refused.
bool frmActie::timesOnTheClock() {
    // Start comes before end, so a skipped start time is refused before the end is looked at.
    const struct {
        ZirbText* day;
        ZirbText* time;
    } moments[] = {{Datum, Starttijd}, {Einddatum, Eindtijd}};
    // The times shown twice, by their day.
    QMap<QDate, std::pair<QStringList, LocalMoment>> twice;
    for (const auto& m : moments) {
        const QDate day = ProgramText::toDate(m.day->text()).date();
        if (!day.isValid() || !clsInputTime::isTime(m.time->text()))
            continue;
        const LocalMoment moment = LocalTimes::check(day, timeOf(m.time->text()));
        if (moment.kind == LocalMoment::Kind::Skipped) {
            // The first skipped time ends the check: the reason is shown at its box, the save is
            // refused, and twice-shown times gathered so far are not told.
            FieldText::refuse(m.time, skippedTime(day.toString(QStringLiteral("dd-MM-yyyy")), m.time->text(), moment));
            return false;
        }
        // Each day lists a twice-shown time once: a start and an end of 02:30 on the same day are
        // named once, while 02:15 and 02:45 on that day make one message, "komen 02:15 en 02:45".
        if (moment.kind == LocalMoment::Kind::Twice && !twice[day].first.contains(m.time->text()))
            twice[day] = {twice[day].first << m.time->text(), moment};
    }
    QStringList told;
    for (auto it = twice.cbegin(); it != twice.cend(); ++it)
        told << twiceShownTimes(it.key().toString(QStringLiteral("dd-MM-yyyy")), it->first, it->second);
    // Twice-shown times are only told, one line per day joined by CRLF, and the save goes on.
    if (!told.isEmpty())
        MsgBox(told.join(QStringLiteral("\r\n")), Vb::Information, g_sMelding);
    return true;
}

CalendarLink::Removal frmActie::storedAppointment() const {
    // Reads the current record's stored values, so the navigator must stand on a stored row.
    const RecordSet* row = nav()->records();
    return ActionAppointment::removal(
        row->value(QStringLiteral("EntryID")), row->value(QStringLiteral("DatumAgendapunt")),
        row->value(QStringLiteral("Starttijd")), row->value(QStringLiteral("Einddatum")),
        row->value(QStringLiteral("Eindtijd")), false, row->value(QStringLiteral("YearlyEvent")).toBool());
}

void frmActie::cmdSave_Click() {
    // This check comes first and returns, so an end time that is both too early and skipped gets
    // only the first reason.
    if (endBeforeStart()) {
        nav()->cancelSave();
        FieldText::refuse(Eindtijd, QStringLiteral("De eindtijd %1 ligt voor de starttijd %2 op dezelfde dag. Vul een "
                                                   "eindtijd in die niet voor de starttijd ligt, of een latere "
                                                   "einddatum.")
                                        .arg(Eindtijd->text(), Starttijd->text()));
        return;
    }
    if (!timesOnTheClock())
        nav()->cancelSave();
}

void frmActie::oNav_VoorOpslaanRecord() {
    // The action as stored, read again for this save: what its appointment was written with the last time.
    const RecordSet* stored = nav()->records();
    // Cleared on every save, so a new row, or a record set without a current row, hands
    // mirrorSavedRow no previous appointment.
    m_stored.reset();
    if (!nav()->isNewRecord() && stored && !stored->bof() && !stored->eof())
        m_stored = ActionAppointment::shown(*stored);
    // A failure in deriveColumns stops its remaining steps and is shown in the error box under
    // this method's name.
    catchVbError([&] { deriveColumns(); },
                 [&](long number, const QString& description) {
                     ShowErrorBox(number, description, kFrmActieSource, QStringLiteral("oNav_VoorOpslaanRecord"));
                 });
}

void frmActie::deriveColumns() {
    // Writes into the row being saved, not the stored one; without such a row nothing is derived.
    StoredRecord* row = nav()->savingRow();
    if (!row)
        return;
    // Looks up the column description that FieldText::stored needs to convert the text for that
    // column.
    auto fieldOf = [row](const char* name) -> const Field& {
        return row->fields().at(row->indexOf(QLatin1String(name)));
    };
    // An end time still empty at save gets the start time, in the box and in the row; a start time
    // that does not convert stores Null.
    if (Eindtijd->text().isEmpty()) {
        Eindtijd->setText(Starttijd->text());
        row->set(QStringLiteral("Eindtijd"),
                 FieldText::stored(fieldOf("Eindtijd"), Starttijd->text(), true).value_or(Variant::null()));
    }
    // Only when both dates read as dates: an end date before the start date is moved to the start
    // date, in the box and in the row.
    if (ProgramText::toDate(Einddatum->text()).isValid() && ProgramText::toDate(Datum->text()).isValid()) {
        const QDate start = convertedDate(Datum->text());
        if (start > convertedDate(Einddatum->text())) {
            Einddatum->setText(Datum->text());
            row->set(QStringLiteral("Einddatum"), Variant(start));
        }
    }
    // The action belongs to the address it was opened for; opened for none, it keeps its own.
    if (adresID().isValid())
        row->set(QStringLiteral("AdresID"), Variant(adresID().value));
    // Datum is converted here without a prior test: a start date that does not convert throws and
    // leaves the week, day, reminder and flag columns unset.
    const QDate day = convertedDate(Datum->text());
    // Week, Jaar, Dag and MaandNummer all come from the start date; the week number comes from
    // WeekNummer.
    row->set(QStringLiteral("Week"), Variant(WeekNummer(day)));
    row->set(QStringLiteral("Jaar"), Variant(day.year()));
    row->set(QStringLiteral("Dag"), Variant(day.day()));
    row->set(QStringLiteral("MaandNummer"), Variant(day.month()));
    // The reminder falls due at the start itself.
    const QString startTime = Starttijd->text().isEmpty() ? QStringLiteral("00:00") : Starttijd->text();
    // An empty start counts as 00:00, so an action with a date alone reminds at midnight of its
    // start date; any other text that is no time throws the type mismatch.
    const QTime at = timeOf(startTime);
    if (!clsInputTime::isTime(startTime) || !at.isValid())
        throw VbError(VbErrTypeMismatch, QStringLiteral("Type mismatch"));
    row->set(QStringLiteral("Herinnerdatum"), Variant(QDateTime(day, at)));
    // The action's two flags are True or Null: an unticked box leaves no 0 behind.
    for (const char* flag : {"Herinneren", "YearlyEvent"}) {
        // Null stays Null and True stays True; only a false value becomes Null.
        const Variant value = row->value(QLatin1String(flag));
        if (!value.isNull() && !value.toBool())
            row->set(QLatin1String(flag), Variant::null());
    }
}

void frmActie::oNav_RecordOpgeslagen() {
    // The card closes after every save, whether or not the appointment could be written.
    if (ActionAppointment::mirrored())
        mirrorSavedRow();
    unloadSelf();
}

bool frmActie::mirrorSavedRow() {
    return catchVbError(
        [&] {
            // Runs after the row is stored: the appointment is built from the saved row, keeps the
            // EntryID it has (empty when Null) and goes to the configured recipient.
            RecordSet* row = nav()->records();
            CalendarLink::Appointment appointment(ActionAppointment::shown(*row));
            appointment.entryId = NzStr(row->value(QStringLiteral("EntryID")), QString()).toString();
            appointment.recipient = g_clsConfig->g_sRecipientOutlook;
            // Taking m_stored out leaves it empty, so the snapshot serves one save only.
            appointment.before = std::exchange(m_stored, std::nullopt);
            // The identifier the calendar returns is written back into the row, which is then
            // updated and sent for the current row only; a failure of either step throws with the
            // row's last error text.
            row->setValue(QStringLiteral("EntryID"), Variant(CalendarLink::createAppointment(appointment)));
            if (!row->update() || !row->updateBatch(RecordSet::Affect::Current))
                throw VbError(AdoError::kProviderFailed, row->lastError());
        },
        [&](long number, const QString& description) {
            ShowErrorBox(number, description, kFrmActieSource, QStringLiteral("oNav_RecordOpgeslagen"));
        });
}

void frmActie::oNav_VoorRecordVerwijderd() {
    if (!ActionAppointment::mirrored())
        return;
    // Runs before the row goes, while its stored values can still be read; the removal's yearly
    // flag is cleared whatever YearlyEvent holds.
    CalendarLink::Removal removal = storedAppointment();
    removal.yearly = false;
    CalendarLink::deleteAppointment(removal);
}

void frmActie::oNav_RecordVerwijderd() {
    nav()->closeWindowOnSave();
    unloadSelf();
}

QStringList frmActie::deletedNames() const {
    // Two lines for the delete question: the start date with the start time shown as a time box
    // shows it, then the first line of the description.
    return {StoredNames::line(nav(), {QStringLiteral("DatumAgendapunt"), {QStringLiteral("Starttijd"), true}}),
            StoredNames::line(nav(), {QStringLiteral("Omschrijving")})};
}

#include "moc_frmActie.cpp"
