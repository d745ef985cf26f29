#pragma once

#include <QLineEdit>

// The edit box of a numeric edit: takes digits, backspace and a leading "-"
// only, turns light red while its value lies outside the range its composite
// gave it, and reports every value typed and the Up and Down keys.
class CMyEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CMyEdit(QWidget *parent);

    // The composite's range, against which a typed value is out of range.
    void setRange(int minimum, int maximum);
    bool isOutOfRange() const { return m_outOfRange; }

Q_SIGNALS:
    void valueTyped(int value);  // NEM_SETPOS, for every non-empty text
    void stepKeyPressed(int key); // Qt::Key_Up or Qt::Key_Down

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onTextChanged(const QString &text);
    bool acceptsCharacter(QChar c) const;

    int m_min = 0;
    int m_max = 0;
    bool m_outOfRange = false;
};
