#pragma once

#include <QPushButton>

// The drop button of a numeric edit: never the dialog's default button; a
// press asks for the pop-up slider and the button stays drawn pressed until
// the composite raises it when the slider closes.
class CMyButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CMyButton(QWidget *parent);

Q_SIGNALS:
    void popupRequested(); // NEM_SHOWPOPUP

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
