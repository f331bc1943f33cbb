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
    Q_PROPERTY(qint64 lAdresID MEMBER lAdresID)

public:
    explicit frmPrintEtiket(QWidget* parent = nullptr);

    // The address open in the card when the dialog loaded, 0 when no card was open: the labels of the source
    // "Huidig adres".
    qint64 lAdresID = 0;

    ZirbDrop* cmbBron;
    QLabel* lblAantal; // the number of labels
    ZirbButton* cmdClose;
};
