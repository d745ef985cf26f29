#include "CMyEdit.h"

#include "CNumericEdit.h"
#include "text/DecimalText.h"

#include <QApplication>
#include <QKeyEvent>

CMyEdit::CMyEdit(CNumericEdit *owner)
    : QLineEdit(QStringLiteral("0"), owner)
    , m_owner(owner)
{
    connect(this, &QLineEdit::textChanged, this, &CMyEdit::onTextChanged);
}

bool CMyEdit::acceptsCharacter(QChar c) const
{
    if (c.isDigit() && c.unicode() < 128)
        return true;
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    return c == u'-' && start == 0;
}

void CMyEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        m_owner->stepByKey(event->key());
        return;
    }
    // Backspace, editing keys and shortcuts are not typed characters.
    const QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!shortcut && typed.size() == 1 && typed.at(0).isPrint() && !acceptsCharacter(typed.at(0))) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CMyEdit::onTextChanged(const QString &text)
{
    int minimum = 0;
    int maximum = 0;
    m_owner->GetRange(&minimum, &maximum);
    const int value = decimalToInt(text);
    m_outOfRange = value < minimum || value > maximum;
    QPalette colours = QApplication::palette(this);
    if (m_outOfRange)
        colours.setColor(QPalette::Base, outOfRangeColour());
    setPalette(colours);
    if (!text.isEmpty())
        m_owner->SetPos(value);
}
