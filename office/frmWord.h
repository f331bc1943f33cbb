#pragma once

#include "core/SelectionSourceDialog.h"

class QLabel;
class ZirbButton;
class ZirbDrop;

// The mail-merge window as far as the selection window reaches it: while the selection window is loaded its source
// choice is hidden and its addresses are the selection's result. The merge itself is not here yet.
class frmWord : public SelectionSourceDialog {
    Q_OBJECT

public:
    explicit frmWord(QWidget* parent = nullptr);

    QLabel* lblWatAfdrukken;
    ZirbDrop* cmbBron;
    ZirbButton* cmdClose;
};
