#pragma once

#include <QPushButton>

class CNumericEdit;

// The drop button of a numeric edit: never the dialog's default button; a
// press opens the pop-up slider and the button stays drawn pressed until the
// slider closes.
class CMyButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CMyButton(CNumericEdit *owner);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CNumericEdit *m_owner;
};
