#pragma once

#include "core/SelectionSourceDialog.h"

class QLabel;
class ZirbButton;
class ZirbDrop;

// The label and envelope print dialog as far as the selection window reaches it: while the selection window is
// loaded its source choice is hidden, its labels are the rows of the selection's result and their number is the
// result grid's count. Formats, preview and printing are not here yet.
class frmPrintEtiket : public SelectionSourceDialog {
    Q_OBJECT

public:
    explicit frmPrintEtiket(QWidget* parent = nullptr);

    ZirbDrop* cmbBron;
    QLabel* lblAantal; // the number of labels
    ZirbButton* cmdClose;
};
