#pragma once

#include "printing/StamkaartReport.h"

// The record card with the address's contact log (the button "Stamkaart contacten").
class rptAdresContacten : public StamkaartReport {
    Q_OBJECT
public:
    explicit rptAdresContacten(QWidget* parent = nullptr);
};
