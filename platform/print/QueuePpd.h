#pragma once

#include <QString>

typedef struct ppd_file_s ppd_file_t;

// A printer queue's driver description (its PPD), read from the printing system into a temporary file that goes
// with it, with the driver's defaults marked and over them the queue's and the user's own choices (lpoptions): the
// paper marked is the one the queue holds. Null where the queue has none (a raw queue).
class QueuePpd {
public:
    explicit QueuePpd(const QString& queue);
    ~QueuePpd();
    QueuePpd(const QueuePpd&) = delete;
    QueuePpd& operator=(const QueuePpd&) = delete;

    ppd_file_t* ppd() const { return m_ppd; }
    // Why there is none: the printing system's own words.
    QString problem() const { return m_problem; }

private:
    QString m_file;
    ppd_file_t* m_ppd = nullptr;
    QString m_problem;
};
