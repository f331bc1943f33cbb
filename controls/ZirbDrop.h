#pragma once

#include "controls/ZirbControl.h"
#include "controls/ZirbDropQuery.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/VbColor.h"

#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <memory>
#include <optional>

class QTimer;
class QToolButton;
class RecordSet;

// The drop-down lookup: a one-line text box with a drop button whose list is a flex grid shown on the parent form
// under the control. The list comes from a query (g_sSQL_Search on g_sConnection or CNN), reloaded for what was
// typed after each pause in the typing, or from rows added one by one with AddItem. Leaving the control commits
// the text: with Dropdownlist only a list value is kept.
//
// Moving the focus from the text box into the list, which lives in the form, does not count as leaving the
// control; leaving both does. The list stands open only while the user chooses in it: the focus anywhere else (another
// field, a box, another window) or a new text from the host (the record shown changed) closes it, and a value the
// user settles on raises Changed however it was chosen.
class ZirbDrop : public ZirbControl {
    Q_OBJECT
    Q_PROPERTY(QString g_sConnection READ connectionString WRITE setConnectionString)
    Q_PROPERTY(Connection* CNN READ cnn WRITE setCnn)
    Q_PROPERTY(bool NotInList MEMBER m_notInList)
    Q_PROPERTY(double dRecordCount MEMBER m_dRecordCount)
    Q_PROPERTY(bool m_bDataLoaded MEMBER m_bDataLoaded)
    Q_PROPERTY(QObject* GRID READ gridObject)
    Q_PROPERTY(QObject* m_Form READ formObject)
    Q_PROPERTY(QObject* InfoBox READ infoBoxObject)
    Q_PROPERTY(QObject* InfoBoxRecordCount READ infoBoxRecordCountObject)
    Q_PROPERTY(bool HugeAmountOfRecords READ hugeAmountOfRecords WRITE setHugeAmountOfRecords)
    Q_PROPERTY(OleColor ColorGotFocus READ colorGotFocus WRITE setColorGotFocus)
    Q_PROPERTY(QFont Font READ textFont WRITE setTextFont)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(double TopRecords READ topRecords WRITE setTopRecords)
    Q_PROPERTY(int ScrollBars READ scrollBars WRITE setScrollBars)
    Q_PROPERTY(QVariant RecordIndex READ recordIndex WRITE setRecordIndex)
    Q_PROPERTY(QVariant AantalRijen READ aantalRijen WRITE setAantalRijen)
    Q_PROPERTY(QVariant WidthDropDown READ widthDropDown WRITE setWidthDropDown)
    Q_PROPERTY(OleColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QVariant g_sSQL_Search READ sqlSearch WRITE setSqlSearch)
    Q_PROPERTY(QVariant Seperator READ seperator WRITE setSeperator)
    Q_PROPERTY(bool AutoSort READ autoSort WRITE setAutoSort)
    Q_PROPERTY(bool Locked READ locked WRITE setLocked)
    Q_PROPERTY(bool Dropdownlist READ dropdownlist WRITE setDropdownlist)
    Q_PROPERTY(bool HideColumnHeaders READ hideColumnHeaders WRITE setHideColumnHeaders)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(QVariant TekstKolom READ tekstKolom WRITE setTekstKolom)
    Q_PROPERTY(bool FirstColumnIndex READ firstColumnIndex WRITE setFirstColumnIndex)

public:
    explicit ZirbDrop(QWidget* parent = nullptr);
    ~ZirbDrop() override;

    static const DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }
    void initProperties() override;
    void readProperties(const PropertyBag& bag) override;
    void writeProperties(PropertyBag& bag) const override;

    // The connection string of a query list, and the connection it may use instead.
    const QString& connectionString() const { return m_sConnection; }
    void setConnectionString(const QString& value) { m_sConnection = value; }
    Connection* cnn() const { return m_cnn; }
    void setCnn(Connection* connection) { m_cnn = connection; }
    // The typed text matches no list row.
    bool notInList() const { return m_notInList; }
    // The list holds the query's rows. A host clears it to have the list read again at its next opening.
    bool dataLoaded() const { return m_bDataLoaded; }
    void setDataLoaded(bool loaded) { m_bDataLoaded = loaded; }

    Q_INVOKABLE void AutoSizeColumns();
    // Appends a row whose cells are separated by Seperator. The caller's text comes back with tabs instead.
    void AddItem(QString& r_sItem);
    Q_INVOKABLE void AddItem(const QString& r_sItem) {
        QString item = r_sItem;
        AddItem(item);
    }
    Q_INVOKABLE void Refresh(bool r_bRefresList = false);
    Q_INVOKABLE void ClearList();
    Q_INVOKABLE void ShowInfoBox();
    Q_INVOKABLE void ResizeColumns();
    Q_INVOKABLE void StripeGrid(bool bRedraw = true);

    bool hugeAmountOfRecords() const { return m_hugeAmountOfRecords; }
    void setHugeAmountOfRecords(bool on);
    OleColor colorGotFocus() const { return m_colorGotFocus; }
    void setColorGotFocus(OleColor color);
    QFont textFont() const;
    void setTextFont(const QFont& font);
    int borderStyle();
    void setBorderStyle(int style);
    double topRecords() const { return m_topRecords; }
    void setTopRecords(double value);
    int scrollBars() const { return m_scrollBars; }
    void setScrollBars(int value);
    QVariant recordIndex() const { return m_recordIndex; }
    void setRecordIndex(const QVariant& value);
    QVariant aantalRijen() const { return m_aantalRijen; }
    void setAantalRijen(const QVariant& value);
    QVariant widthDropDown() const { return m_widthDropDown; }
    void setWidthDropDown(const QVariant& value);
    OleColor backColor() const { return m_backColor; }
    void setBackColor(OleColor color);
    QVariant sqlSearch() const { return m_sqlSearch; }
    void setSqlSearch(const QVariant& sql);
    QVariant seperator() const { return m_seperator; }
    void setSeperator(const QVariant& value);
    bool autoSort() const { return m_autoSort; }
    void setAutoSort(bool on);
    bool locked() const { return m_locked; }
    void setLocked(bool on);
    bool dropdownlist() const { return m_dropdownlist; }
    void setDropdownlist(bool on);
    bool hideColumnHeaders() const { return m_hideColumnHeaders; }
    void setHideColumnHeaders(bool on);
    QString text() const;
    void setText(const QString& text);
    QVariant tekstKolom() const { return m_tekstKolom; }
    void setTekstKolom(const QVariant& value);
    bool firstColumnIndex() const { return m_firstColumnIndex; }
    void setFirstColumnIndex(bool on);

    // The constituent controls.
    QLineEdit* txtInput() const { return m_txtInput; }
    QToolButton* cmdDropdown() const { return m_cmdDropdown; }
    QToolButton* cmdUp() const { return m_cmdUp; }
    FlexGrid* MSHFlexGrid1() const { return m_list.data(); }
    QTimer* TimerChange() const { return m_timerChange; }
    QLineEdit* infoBox() const { return m_infoBox; }
    QLineEdit* infoBoxRecordCount() const { return m_infoBoxRecordCount; }
    bool isListOpen() const;
    // Hides the list, leaving the focus in the box.
    void closeList();

    static constexpr OleColor DefaultColorGotFocus = 0xD3FEFD;
    static constexpr OleColor White = 0xFFFFFF;

signals:
    void Change();
    void Changed();
    void Click();
    void ItemClick(QObject* Item);
    void ItemCheck(QObject* Item);
    void DblClick();
    void ColumnClick(QObject* ColumnHeader);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QObject* gridObject() const;
    QObject* formObject() const;
    QObject* infoBoxObject() const;
    QObject* infoBoxRecordCountObject() const;
    int textColumn() const;

    // The text box, the list window and the focus.
    void txtInput_Change();
    void txtInput_GotFocus();
    void txtInput_LostFocus();
    bool txtInput_KeyDown(int keyCode);
    void txtInput_DblClick();
    void Grid_KeyPress(int& keyAscii);
    void Grid_MouseDown(int button, int row);
    void onFocusChanged(QWidget* old, QWidget* now);
    bool ownsWidget(const QWidget* widget) const;
    void UserControl_EnterFocus();
    void UserControl_ExitFocus();
    void commit();
    // A typed text that names no row of a list that holds only its rows: the box gets its value back, the user the
    // rule, and the keys go on to the box.
    void refuseNotInList();
    // The key of the list row that carries the text, the current row first; none when no row does.
    std::optional<QString> keyOfRowWith(const QString& text) const;
    // Changed, with the value it reports kept as the one the host knows.
    void emitChanged();
    void NotifyEdit();
    void ApplyLocked();
    void setTextBackColor(OleColor color);
    void layOut();
    void showSteps();
    void CreateControls();
    QLineEdit* makeInfoBox(const QString& name, QWidget* form);

    // The list engine.
    void cmdDropdown_Click();
    void openList();
    void BuildGrid();
    void setUpGrid();
    void PositionGrid();
    bool LoadData();
    void loadData();
    void LoadGrid(FlexGrid& grid, RecordSet& records, bool bVisible, bool bRedraw);
    void TimerChange_Timer();
    void typeAheadStep();
    // The step for that text as typed: the list filtered by it, its first row the candidate.
    void typeAheadStep(const QString& typed);
    // The step for no text, the list then standing on the row of the box's value, which keeps its key.
    void showWholeList(const QString& value);
    // The list's current row becomes the row that shows the value (none: it stays), so that the arrow keys go on from
    // the value the box holds.
    void standOnRowOf(const QString& value);
    // The first row from that one whose text is the typed text itself, in its letter case or else in another; -1 when
    // none is: a name typed in full wins over a longer one that holds it.
    int rowNamed(const QString& typed, int from) const;
    Connection* listConnection();

    // Published variables: the host may read and set them by name.
    QString m_sConnection;
    Connection* m_cnn = nullptr;
    bool m_notInList = false;
    double m_dRecordCount = 0;
    bool m_bDataLoaded = false;

    QLineEdit* m_txtInput;
    QToolButton* m_cmdDropdown;
    QToolButton* m_cmdUp;
    QPointer<FlexGrid> m_list; // moves into the form, which may release it first
    QTimer* m_timerChange;
    QPointer<FlexGrid> m_grid;
    QPointer<QWidget> m_form;
    QPointer<QLineEdit> m_infoBox;
    QPointer<QLineEdit> m_infoBoxRecordCount;

    bool m_hugeAmountOfRecords = false;
    OleColor m_colorGotFocus = DefaultColorGotFocus;
    int m_borderStyle = 0;
    double m_topRecords = 50;
    int m_scrollBars = 3;
    QVariant m_recordIndex;
    QVariant m_aantalRijen = 9;
    QVariant m_widthDropDown = 5000;
    OleColor m_backColor = White;
    OleColor m_foreColor = VbSystemColor::WindowText; // kept for the text box, which has no property of its own
    QVariant m_sqlSearch = QString();
    QVariant m_seperator = QStringLiteral("\t");
    bool m_autoSort = false;
    bool m_locked = false;
    bool m_dropdownlist = true;
    bool m_hideColumnHeaders = false;
    QVariant m_tekstKolom = 0;
    bool m_firstColumnIndex = false;

    bool m_bHostNotified = false;
    bool m_bTypeAhead = false;
    QString m_sLastText;
    bool m_hasFocus = false;
    // The user typed in the text box or picked a row since the control got the focus: only then does leaving it
    // commit a value.
    bool m_bChosen = false;
    bool m_closing = false;
    // The value the host last set or was told of through Changed.
    QString m_knownText;
    QVariant m_knownIndex;

    // The type-ahead condition of the load under way, its typed text bound.
    ZirbDropQuery::Condition m_filter;
    QString m_sBaseTable;
    QString m_sKeyField;
    QString m_sTextField;
    QString m_sSortField;
    std::unique_ptr<Connection> m_ownConnection;
    QString m_ownConnectionString;
};
