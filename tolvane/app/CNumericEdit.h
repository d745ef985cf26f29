#pragma once

#include <QWidget>

class CMyButton;
class CMyEdit;
class SpinButton;

// Style bits of a numeric edit.
enum NumericEditStyle : unsigned {
    NES_SPIN = 1,         // spin button
    NES_POPUP = 2,        // drop button opening the pop-up slider
    NES_METER = 4,        // position bar under the edit
    NES_LIVEUPDATE = 8,   // announce changes also while the bar or the slider is dragged
    NES_ALL = NES_SPIN | NES_POPUP | NES_METER | NES_LIVEUPDATE,
};

// An integer field: an edit taking only integers (light red while out of
// range), a spin button, a drop button with a pop-up slider and a position
// bar that can be clicked and dragged, all keeping one position between a
// minimum and a maximum. The messages sent to the composite on Windows are the
// methods below, named after them; the parts ask for them with signals, and
// NEN_CHANGED tells the parent.
class CNumericEdit : public QWidget
{
    Q_OBJECT

public:
    CNumericEdit(unsigned styleBits, QWidget *parent);

    int GetPos() const { return m_pos; }                 // NEM_GETPOS
    void SetPos(int value);                              // NEM_SETPOS
    void GetRange(int *minimum, int *maximum) const;     // NEM_GETRANGE
    void SetRange(int minimum, int maximum);             // NEM_SETRANGE
    bool GetReadOnly() const;                            // NEM_GETREADONLY
    void SetReadOnly(bool readOnly);                     // NEM_SETREADONLY
    void PopupStateChange(int closed);                   // NEM_POPUPSTATECHANGE: 0 opened, 1 closed
    void ShowPopup();                                    // NEM_SHOWPOPUP

    unsigned styleBits() const { return m_style; }
    void setStyleBits(unsigned styleBits);

    // The typed text lies outside the range (the position is limited anyway).
    bool isOutOfRange() const;

    CMyEdit *edit() const { return m_edit; }
    CMyButton *dropButton() const { return m_button; }
    SpinButton *spinButton() const { return m_spin; }
    QRect barRect() const { return m_bar; }

Q_SIGNALS:
    void NEN_CHANGED(int position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Up and Down step the position; the edit passes them on to here.
    void stepByKey(int key);
    void layoutParts();
    void updateScale();
    int positionAtBarX(int x) const;
    void announce();

    int m_min = -60;
    int m_max = 100;
    int m_pos = 0;
    bool m_tracking = false;
    bool m_dragSuppression = false;
    double m_scale = 0;
    QRect m_bar;
    unsigned m_style;
    CMyButton *m_button;
    CMyEdit *m_edit;
    SpinButton *m_spin;
};
