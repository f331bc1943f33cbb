#pragma once

// Handlers of the keys bound for a window set up by clsForm, called before the control with the focus sees the
// key. A window that has handlers of its own implements this interface (clsForm finds it on the window); objects
// that join later (the record navigator) register with clsForm::AddKeyHandler.
//
// KeyCode is the key's virtual-key code, Shift its shift state (1 Shift, 2 Ctrl, 4 Alt), KeyAscii the character
// code the key types (Form_KeyPress is called only for keys that type one). Every handler sees the code as the
// handlers before it left it; a code set to 0 stops the key: the control never gets it. Form_KeyDown and
// Form_KeyPress come again while a held key repeats, Form_KeyUp once when it is let go.
class FormKeyHandler {
public:
    virtual ~FormKeyHandler() = default;
    virtual void Form_KeyDown(int& KeyCode, int Shift) {
        (void)KeyCode;
        (void)Shift;
    }
    virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }
    virtual void Form_KeyUp(int& KeyCode, int Shift) {
        (void)KeyCode;
        (void)Shift;
    }
};
