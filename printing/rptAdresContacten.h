#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "printing/StamkaartReport.h"
#endif

// The record card with the address's contact log (the button "Stamkaart contacten").
class rptAdresContacten : public StamkaartReport {
    Q_OBJECT
public:
    explicit rptAdresContacten(QWidget* parent = nullptr);
};
