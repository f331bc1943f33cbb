#include "config/TranslationPage.h"

#include "config/ConfigControls.h"
#include "config/frmConfig.h"
#include "controls/ZirbDrop.h"
#include "core/GridHelpers.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlUpdate.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

using namespace ConfigControls;

TranslationPage::TranslationPage(frmConfig& dialog, QWidget* frame) : QObject(&dialog), m_dialog(dialog) {
    label(frame, "lblTaalKiezen", QStringLiteral("Taal kiezen"), 120, 120, 1200);
    cmbTaal = drop(frame, "cmbTaal", 1320, 120, 1200, QStringLiteral("*Verplicht*"));

    Grid_Vertaling = new FlexGrid(frame);
    Grid_Vertaling->setObjectName(QStringLiteral("Grid_Vertaling"));
    Grid_Vertaling->setGeometry(twipsRectToPixels(120, 540, 10395, 5055));
    txtInput = new QLineEdit(frame);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    txtInput->hide();
    lblRecords = label(frame, "lblRecords", QString(), 120, 5700, 3000);
    lblRecords->setProperty("Tag", QStringLiteral("*notranslation*"));
}

QStringList TranslationPage::languageColumns(const QString& talen) {
    static const QRegularExpression code(QStringLiteral("^[A-Z]{1,3}$"));
    QStringList columns;
    Connection* db = g_clsConnection ? g_clsConnection->Connection() : nullptr;
    for (const QString& language : talen.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (code.match(language).hasMatch() && db && FieldExists(*db, QStringLiteral("tblTekst"), language))
            columns << language;
    }
    return columns;
}

void TranslationPage::LoadGridVertaling() {
    QString select = QStringLiteral("SELECT ID_Taal, Standaard");
    for (const QString& language : languageColumns(g_clsConfig->Talen))
        select += QStringLiteral(", ") + BracketName(language);
    LoadGrid(*Grid_Vertaling, select + QStringLiteral(" FROM tblTekst ORDER BY Standaard"));
    // Without texts the grid still has its one empty data row.
    int texts = Grid_Vertaling->rows() - 2;
    if (texts == 1 && Grid_Vertaling->textMatrix(2, 0).isEmpty())
        texts = 0;
    lblRecords->setText(QString::number(qMax(texts, 0)));
}
