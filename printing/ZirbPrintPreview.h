#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "printing/LabelSheetEngine.h"

#include <QWidget>
#endif

class QFrame;
class QLabel;
class QScrollBar;
class ZirbButton;
class ZirbText;

// The label sheet engine on the print dialog: a toolbar to page through the sheets and the drawn sheet in a
// viewport with scroll bars. The sheet is drawn once per draw into a picture that scrolling only moves.
class ZirbPrintPreview : public QWidget {
    Q_OBJECT

public:
    explicit ZirbPrintPreview(QWidget* parent = nullptr);
    ~ZirbPrintPreview() override;

    // The settings the print dialog hands over before each preview, and the drawing itself.
    LabelSheetEngine& engine() { return m_engine; }

    bool DrukPaginaAf(long r_lPagina, bool bNewPage = false) { return m_engine.DrukPaginaAf(r_lPagina, bNewPage); }
    void PrintPreview() { m_engine.PrintPreview(); }
    void RestoreDefaultPrinter() { m_engine.RestoreDefaultPrinter(); }
    bool SetPrinter(const QString& r_sDeviceName) { return m_engine.SetPrinter(r_sDeviceName); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void cmdVorige_Click();
    void cmdNext_Click();
    void CurrentPage_Change();
    void UserControl_Resize();
    void UserControl_Show();
    void VScroll_Change();
    void HScroll_Change();
    void sheetChosen(long sheet);
    void showDrawing();
    // The page box has the focus: the user is typing in it.
    bool typingPage() const;

    QFrame* Toolbar;
    ZirbButton* cmdVorige;
    ZirbText* CurrentPage;
    ZirbButton* cmdNext;
    QScrollBar* VScroll;
    QScrollBar* HScroll;
    QWidget* picContainer;
    QLabel* picPreview;
    LabelSheetEngine m_engine;
};
