#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "platform/ui/MessageBox.h"
#include "platform/ui/TypedTextRules.h"
#include "platform/ui/UserControl.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/VbScale.h"
#include "platform/vb/VbError.h"
#include "textbox/LibraryInstance.h"

#include <QEvent>
#include <QFont>
#endif

class QLineEdit;
class QMouseEvent;

namespace ZirbTextbox {

// The kinds of input a box admits; any other value of lValidation behaves as Standard.
enum Kind : int { Standard = 0, Numbers = 1, Date = 2, Currency = 3 };

// The older typed text box: one single-line box `TXT` whose input is restricted to a kind, a sign box `Valuta`
// in front of it for amounts, and a calendar pop-up for dates. Its members are reached through the
// meta-object under their published names and through the dispatch table.
//
// The key and mouse events pass their arguments by reference and are raised before the control acts on the
// input: a directly connected handler that changes KeyAscii or KeyCode (0 drops the key) changes what the
// rules then see. Failures in the key handlers and in Show show the library's error box (number, blank,
// description) and end that handler.
class ZirbText : public UserControl {
    Q_OBJECT
    Q_PROPERTY(OleColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(OleColor ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QFont Font READ textFont WRITE setTextFont)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(QVariant lValidation READ lValidation WRITE setLValidation)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(int MaxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(int Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(QString ValutaSign READ valutaSign WRITE setValutaSign)
    Q_PROPERTY(bool Locked READ locked WRITE setLocked)
    Q_PROPERTY(QString SelText READ selText WRITE setSelText)
    Q_PROPERTY(int SelStart READ selStart WRITE setSelStart)
    Q_PROPERTY(int SelLength READ selLength WRITE setSelLength)
    Q_PROPERTY(bool BackStyle READ backStyle WRITE setBackStyle)
    Q_PROPERTY(float ScaleLeft READ scaleLeft WRITE setScaleLeft)
    Q_PROPERTY(float ScaleTop READ scaleTop WRITE setScaleTop)
    Q_PROPERTY(float ScaleWidth READ scaleWidth WRITE setScaleWidth)
    Q_PROPERTY(float ScaleHeight READ scaleHeight WRITE setScaleHeight)
    Q_PROPERTY(int ScaleMode READ scaleMode WRITE setScaleMode)

public:
    static const QString Euro;
    static const QString DateTemplate; // "  -  -    ": day, dash, month, dash, year

    explicit ZirbText(QWidget* parent = nullptr);
    ~ZirbText() override;

    static const DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }
    void initProperties() override;
    void readProperties(const PropertyBag& bag) override;
    void writeProperties(PropertyBag& bag) const override;

    Q_INVOKABLE void Refresh();
    // Raises Click. Also what a click in the text does.
    Q_INVOKABLE void TXT_Click();
    // Lays the two boxes out for the stored kind and sign. Also what a resize of the control does.
    Q_INVOKABLE void UserControl_Resize();

    OleColor backColor() const { return m_backColor; }
    void setBackColor(OleColor c);
    OleColor foreColor() const { return m_foreColor; }
    void setForeColor(OleColor c);
    QFont textFont() const;
    void setTextFont(const QFont& font);
    int borderStyle() const;
    void setBorderStyle(int style);
    QVariant lValidation() const { return m_lValidation; }
    void setLValidation(const QVariant& kind);
    QString text() const { return m_txt.text(); }
    void setText(const QString& text);
    int maxLength() const { return m_txt.maxLength(); }
    void setMaxLength(int n);
    int alignment() const;
    void setAlignment(int a);
    QString valutaSign() const { return m_valutaSign; }
    void setValutaSign(const QString& sign);
    bool locked() const;
    void setLocked(bool on);
    QString selText() const { return m_txt.selText(); }
    void setSelText(const QString& t);
    int selStart() const { return m_txt.selStart(); }
    void setSelStart(int c);
    int selLength() const { return m_txt.selLength(); }
    void setSelLength(int n);
    bool backStyle() const { return m_backStyle; }
    void setBackStyle(bool on);
    float scaleLeft() const { return float(m_scale.left()); }
    void setScaleLeft(float v);
    float scaleTop() const { return float(m_scale.top()); }
    void setScaleTop(float v);
    float scaleWidth() const { return float(m_scale.width()); }
    void setScaleWidth(float v);
    float scaleHeight() const { return float(m_scale.height()); }
    void setScaleHeight(float v);
    int scaleMode() const { return m_scale.mode(); }
    void setScaleMode(int mode);

    // The kind the stored lValidation stands for.
    Kind kind() const;
    QLineEdit* TXT() const { return m_txt.lineEdit(); }
    QLineEdit* Valuta() const { return m_valuta; }

signals:
    void DatePicked();
    void Click();
    void DblClick();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    void MouseDown(int& Button, int& Shift, float& X, float& Y);
    void MouseMove(int& Button, int& Shift, float& X, float& Y);
    void MouseUp(int& Button, int& Shift, float& X, float& Y);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Input (ZirbTextInput.cpp).
    bool txtKeyPress(QKeyEvent* e);
    void TXT_KeyDown(int& KeyCode, int& Shift);
    void TXT_KeyPress(int& KeyAscii);
    void TXT_GotFocus();
    void UserControl_EnterFocus();
    void UserControl_ExitFocus();
    // Raises DblClick, then opens the pop-up of an unlocked date box; true when it opened.
    bool TXT_DblClick();
    void raiseMouseEvent(QEvent::Type type, QMouseEvent* e);
    bool focusEvent(QObject* watched, QEvent* e);

    // Layout (ZirbTextLayout.cpp).
    void UserControl_Show();
    static void setBoxColor(QLineEdit* box, QPalette::ColorRole role, OleColor color);

    // Places and sizes in the control's scale, for its boxes.
    void setLeftInScale(QWidget* w, double left);
    void setTopInScale(QWidget* w, double top);
    void setWidthInScale(QWidget* w, double width);
    void setHeightInScale(QWidget* w, double height);
    double topInScale(const QWidget* w) const;
    double widthInScale(const QWidget* w) const;
    double heightInScale(const QWidget* w) const;
    // Runs a handler; an error ends it with the library's error box.
    template <typename F> void guarded(F&& handler) { catchVbError(handler, &ShowLibraryErrorBox); }

    TypedTextRules m_txt;
    QLineEdit* m_valuta;
    VbScale m_scale;
    LibraryInstance m_instance;
    QVariant m_lValidation = 0;
    QString m_valutaSign;
    bool m_backStyle = false;
    OleColor m_backColor = VbSystemColor::WindowBackground;
    OleColor m_foreColor = VbSystemColor::WindowText;
    bool m_hasFocus = false;
    bool m_afterDblClick = false;
};

} // namespace ZirbTextbox
