#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <map>

class QDialog;
class QWidget;

enum class ControlKind {
    Static,
    Edit,
    PushButton,
    DefaultButton,
    CheckBox,
    GroupBox,
    ComboWithEdit, // drop-down with an edit field
    ComboList,     // drop-down list
    ListView,
    ProgressBar,
    Icon,
    DatePicker, // a date as yyyy-MM-dd with a drop-down calendar
};

enum ControlStyle : unsigned {
    Hidden = 1u << 0,
    Disabled = 1u << 1,
    PasswordEntry = 1u << 2,
    DigitsOnly = 1u << 3,
    RightAligned = 1u << 4,
    Multiline = 1u << 5,
    Sorted = 1u << 6,
};

// One control of a dialog template: its numeric id, kind, text and rectangle
// in dialog units, as the resource scripts of the original programs give them.
struct ControlTemplate
{
    int id;
    ControlKind kind;
    QString text;
    QRect dlu;
    unsigned style = 0;
};

struct DialogTemplate
{
    int id;
    QString caption;
    QString fontFace; // "宋体" or "MS Shell Dlg", mapped to the installed CJK font
    int pointSize;
    QSize dlu;
    QList<ControlTemplate> controls;
};

// Dialog units to pixels from the dialog font, as Windows converts them:
// x * average character width / 4, y * character height / 8.
class DialogUnits
{
public:
    explicit DialogUnits(const QFont &font);
    QRect toPixels(const QRect &dlu) const;
    QSize toPixels(const QSize &dlu) const;
    int baseX() const { return m_baseX; }
    int baseY() const { return m_baseY; }

private:
    int m_baseX;
    int m_baseY;
};

// The installed CJK font standing in for a Windows dialog font face.
QFont dialogFont(const QString &fontFace, int pointSize);

// Widgets for kinds the dialog supplies itself (the sortable list), by id.
using ControlFactory = std::function<QWidget *(QWidget *parent)>;

// Creates every control of the template on the dialog, in template order (so
// group boxes lie under the controls they frame), sizes the dialog and sets
// its title and font. Each control carries its id.
void buildDialog(QDialog *dialog, const DialogTemplate &tmpl,
                 const std::map<int, ControlFactory> &factories = {});

void setControlId(QWidget *control, int id);
int controlId(const QWidget *control); // -1 when the widget carries none
QWidget *findControl(const QWidget *dialog, int id);

template<typename T>
T *control(const QWidget *dialog, int id)
{
    return qobject_cast<T *>(findControl(dialog, id));
}

// The window text of a control, whatever its kind (caption, edit text, title).
void setControlText(QWidget *control, const QString &text);
QString controlText(const QWidget *control);
