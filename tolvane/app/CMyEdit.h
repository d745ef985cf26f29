#pragma once

#include <QLineEdit>

class CNumericEdit;

// The edit box of a numeric edit: takes digits, backspace and a leading "-"
// only, turns light red while its value is out of range and hands every value
// typed to its composite.
class CMyEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CMyEdit(CNumericEdit *owner);

    bool isOutOfRange() const { return m_outOfRange; }

    static QColor outOfRangeColour() { return QColor(255, 128, 128); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onTextChanged(const QString &text);
    bool acceptsCharacter(QChar c) const;

    CNumericEdit *m_owner;
    bool m_outOfRange = false;
};
