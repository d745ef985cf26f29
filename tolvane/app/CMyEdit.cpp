/*
 * Filters typed keys and turns each text change into a range check, a colour and a signal. Up and
 * Down never reach QLineEdit; they go out as stepKeyPressed.
 */
#include "CMyEdit.h"

#include "text/DecimalText.h"

#include <QApplication>
#include <QKeyEvent>

CMyEdit::CMyEdit(QWidget *parent)
    : QLineEdit(QStringLiteral("0"), parent)
{
    connect(this, &QLineEdit::textChanged, this, &CMyEdit::onTextChanged);
}

void CMyEdit::setRange(int minimum, int maximum)
{
    m_min = minimum;
    m_max = maximum;
}

bool CMyEdit::acceptsCharacter(QChar c) const
{
    if (c.isDigit() && c.unicode() < 128)
        return true;
    // Typing replaces a selection, so its start counts as the insertion point: with "12" fully
    // selected a "-" is accepted, with the cursor after the 2 it is refused.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    return c == u'-' && start == 0;
}

void CMyEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        Q_EMIT stepKeyPressed(event->key());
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
    const int value = decimalToInt(text);
    m_outOfRange = value < m_min || value > m_max;
    QPalette colours = QApplication::palette(this);
    if (m_outOfRange)
        colours.setColor(QPalette::Base, QColor(255, 128, 128)); // light red
    setPalette(colours);
    // An emptied edit reports nothing, so the composite keeps its last position while a new number
    // is typed.
    if (!text.isEmpty())
        Q_EMIT valueTyped(value);
}
