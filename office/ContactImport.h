#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

// Everything a contacts import needs, gathered on the window thread so that the run reads no global.
struct ContactImportJob {
    QString addressBook;  // the address book's file
    long workstation = 0; // the prefix of new record numbers
    QDate entryDate;      // Invoerdatum of every address the import adds
    // The user's request to stop, read before each contact.
    const std::atomic<bool>* stop = nullptr;
    // The program is ending: the run stops before the next contact, without asking.
    const std::atomic<bool>* ending = nullptr;
    // Called on the worker when it finds the stop request, after what was written is committed: true stops the run
    // there, false goes on. Without it a stop request stops at once.
    std::function<bool()> askStop;
    // Called on the worker after each contact written, with the number written so far and the number to write.
    std::function<void(int written, int total)> contactDone;
};

struct ContactImportResult {
    enum class Outcome {
        Completed, // every contact is written
        Stopped,   // asked to stop: the contacts before that moment are written
        Failed,    // a contact or the book could not be written: the contacts before it are written
    };
    Outcome outcome = Outcome::Failed;
    int written = 0; // the contacts that are in the book
    QString failure; // why it failed
};

// Writes imported contacts into the address book, on a connection of its own, so that it can run on a worker. A
// contact with a company name becomes a company address with the person as its contact person; one without becomes
// a private address. Rows are found by e-mail address, without regard to case, and overwritten in the imported
// columns; a contact without e-mail address is found by its names among the rows without one (a private address by
// its name, first name, middle name and surname; a company by its name and contact person; the person by its name
// under that company), so that importing the same contacts again adds nothing. Each text is cut to the size of its
// column. Every lookup goes through an index, so that a contact costs the same in a small book as in a large one.
//
// Each contact is written whole or not at all. Writes go in short transactions (about 100 ms each), so that other
// workstations keep working; a new row takes the workstation's next record number.
class ContactImport {
public:
    // The texts of one contact in the order of the import list's 23 columns (company name first).
    using Row = QStringList;

    explicit ContactImport(const ContactImportJob& job) : m_job(job) {}

    // Writes the contacts in order. A contact that fails ends the run: the contacts before it stay written,
    // nothing of the failing one is.
    ContactImportResult run(const QList<Row>& rows);

private:
    const ContactImportJob& m_job;
};
