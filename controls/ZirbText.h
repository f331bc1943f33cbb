#pragma once

#include "controls/ZirbControl.h"
#include "controls/ZirbEnums.h"
#include "platform/ui/TypedTextRules.h"
#include "platform/ui/VbColor.h"

#include <QFont>
#include <QPointer>

class QContextMenuEvent;
class QLineEdit;
class QToolButton;

// The single-line text box of the program's edit fields. It wraps a borderless inner box and adds an input
// mask for dates, numbers, amounts and times, which refuses with the program's message a character it cannot take
// (TypedTextRules), a focus colour, selection of the whole text on entry, one notification of the host window
// before the first key of each visit (for undo), normalisation of dates on leaving (a date that reads as none stays
// as typed), and for dates a button that opens the shared calendar pop-up.
//
// KeyDown, KeyPress and KeyUp pass their key codes by reference: a directly connected handler may change
// them, and a KeyPress handler that sets the key to 0 suppresses it.
class ZirbText : public ZirbControl {
    Q_OBJECT
    Q_PROPERTY(QObject* g_Textbox READ textbox WRITE setTextbox)
    Q_PROPERTY(QString PasswordChar READ passwordChar WRITE setPasswordChar)
    Q_PROPERTY(int Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(OleColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(QFont Font READ textFont WRITE setTextFont)
    Q_PROPERTY(OleColor ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(bool Locked READ locked WRITE setLocked)
    Q_PROPERTY(bool MultiLine READ multiLine)
    Q_PROPERTY(int SelLength READ selLength WRITE setSelLength)
    Q_PROPERTY(int SelStart READ selStart WRITE setSelStart)
    Q_PROPERTY(QString SelText READ selText WRITE setSelText)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(OleColor ColorGotFocus READ colorGotFocus WRITE setColorGotFocus)
    Q_PROPERTY(int MaxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(ZirbControls::ZirbMask Mask READ mask WRITE setMask)

public:
    explicit ZirbText(QWidget* parent = nullptr);
    ~ZirbText() override;

    static const DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }
    void initProperties() override;
    void readProperties(const PropertyBag& bag) override;
    void writeProperties(PropertyBag& bag) const override;

    // Gives the inner box the focus and notifies the host. The pop-up calls it before it writes a date.
    Q_INVOKABLE void DatePicked();
    // Places the pop-up against this box: under it, or above it near the bottom of the screen, and with
    // its right edge on the box's near the right of the screen.
    Q_INVOKABLE void PositionForm();
    // Makes window HwndofOwner the owner of window HwndtoUse and returns the previous owner.
    Q_INVOKABLE qint32 SetOwner(const QVariant& HwndtoUse, const QVariant& HwndofOwner);

    QObject* textbox() const { return m_gTextbox; }
    void setTextbox(QObject* box) { m_gTextbox = box; }
    QString passwordChar() const { return m_passwordChar; }
    void setPasswordChar(const QString& c);
    int alignment() const;
    void setAlignment(int a);
    OleColor backColor() const { return m_backColor; }
    void setBackColor(OleColor c);
    int borderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    QFont textFont() const;
    void setTextFont(const QFont& font);
    OleColor foreColor() const { return m_foreColor; }
    void setForeColor(OleColor c);
    bool locked() const;
    void setLocked(bool on);
    bool multiLine() const { return false; }
    int selLength() const { return m_rules.selLength(); }
    void setSelLength(int n);
    int selStart() const { return m_rules.selStart(); }
    void setSelStart(int c);
    QString selText() const { return m_rules.selText(); }
    void setSelText(const QString& t);
    QString text() const { return m_rules.text(); }
    void setText(const QString& t);
    OleColor colorGotFocus() const { return m_colorGotFocus; }
    void setColorGotFocus(OleColor c);
    int maxLength() const;
    void setMaxLength(int n);
    qint32 hwnd() const { return windowHandle32(); }
    ZirbControls::ZirbMask mask() const { return m_mask; }
    void setMask(ZirbControls::ZirbMask mask);

    QLineEdit* txtInput() const { return m_txtInput; }
    QToolButton* cmdDatePicker() const { return m_cmdDatePicker; }
    // Used by the pop-up.
    QString formatPickedDate(const QDate& date) const;
    void selectWholeText() { m_rules.selectAll(); }
    bool isOverPickerButton(const QPoint& globalPos) const;

    static constexpr OleColor DefaultColorGotFocus = 13893373;

signals:
    void Change();
    void Click();
    void DblClick();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    void Resize();
    // Raised after a date was picked. Also the method by which the pop-up raises it.
    void DateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool keyDown(QKeyEvent* e);
    bool contextMenu(QContextMenuEvent* e);
    void pasteText(const QString& pasted);
    bool characterKey(int keyAscii);
    TypedTextRules::Outcome keyPressRules(int& keyAscii);
    void timeDelete();
    void keyUp(QKeyEvent* e);
    void enterFocus();
    void exitFocus();
    void cmdDatePicker_Click();
    QString ConvertDateZirbtext(const QString& text);
    void layOut();
    void applyColors();

    QLineEdit* m_txtInput;
    QToolButton* m_cmdDatePicker;
    TypedTextRules m_rules;
    QPointer<QObject> m_gTextbox;
    ZirbControls::ZirbMask m_mask = ZirbControls::zmNoMask;
    OleColor m_colorGotFocus = DefaultColorGotFocus;
    OleColor m_backColor = VbSystemColor::WindowBackground;
    OleColor m_foreColor = VbSystemColor::WindowText;
    OleColor m_lOldBackColor = VbSystemColor::WindowBackground;
    int m_borderStyle = 0;
    QString m_passwordChar;
    QObject* m_passwordStyle = nullptr;
    bool m_bKeyNotified = false;
    bool m_inVisit = false;
};
