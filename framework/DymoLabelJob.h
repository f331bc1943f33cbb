#pragma once

#include "core/AddressStore.h"
#include "core/DymoLabelText.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// The DYMO label job of the label printing (printing/), as the windows beside it start it: the address list, the
// address card and the selection hand over the keys of the addresses (or the address as the card shows it) and the
// window the label writer's print dialog belongs to; none of them needs another window for it. printing/ installs
// the job as it registers its windows. The job tells no one anything: each window shows what the outcome means on
// its road.
class DymoLabelJob {
public:
    struct Outcome {
        enum class Kind {
            Printed,       // the labels went to the label writer's print dialog, and from there to the printer
            NoAddress,     // no address of the keys is stored (deleted meanwhile): no label
            NoLabelWriter, // the label writer's software is not there
            ReadFailed,    // the addresses could not be read (errorNumber and error say why)
            // the label writer did not print them: its printer refused the job, or the labels do not fit its label
            // (error says why, in the user's language)
            WriterFailed,
            Stopped, // the user stopped the labels while they were sent: none of them is printed
        };
        Kind kind = Kind::NoAddress;
        long errorNumber = 0;
        QString error;
    };

    // One label per key still stored, in the keys' order (a key given twice prints twice); the print dialog shows
    // even when none is stored.
    virtual Outcome print(const QList<AddressKey>& keys, DymoCountryLine countryLine, QWidget* owner) = 0;
    // One label of the address of that key as stored, the country's line only abroad; none (NoAddress) when it is no
    // longer stored.
    virtual Outcome print(AddressKey key, QWidget* owner) = 0;
    // One label of the address as a window shows it, typed changes included, the country's line only abroad.
    virtual Outcome print(const DymoAddress& shown, QWidget* owner) = 0;

    // The installed job; null (with a line in the log) before printing/ installed it.
    static DymoLabelJob* installed();
    static void install(DymoLabelJob* job);

    // One address's label started by a window's button, as the address card and the address list print it: refused
    // with "Actie mislukt." for a key below 1 (an address never saved); printing(true) before the label is printed
    // and printing(false) after, which keep the button disabled meanwhile (none: nothing is disabled); an address
    // deleted meanwhile "Actie mislukt.", no label writer "Dymo LabelWriter is niet gevonden.", a failed read the
    // error box naming the window's source and the procedure, labels the label writer did not print the box that
    // says why (writerFailure).
    static void printOne(qint64 key, const std::function<Outcome(DymoLabelJob&)>& print,
                         const std::function<void(bool printing)>& printing, const QString& source,
                         const QString& procedure);

    // Tells the user why the label writer did not print the labels, as every road to it does.
    static void writerFailure(const Outcome& outcome);
    // Tells the user that the labels stopped halfway are not printed.
    static void stoppedBox();

protected:
    ~DymoLabelJob() = default;
};
