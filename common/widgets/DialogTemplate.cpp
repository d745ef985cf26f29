/*
 * Turns a table of control descriptions into live widgets on a dialog and finds them again by
 * number. buildDialog sets the font, measures dialog units from it, then creates, tags and places
 * the controls in turn. The number is stored on the widget as a property, which findControl looks
 * for down the widget tree, so callers need no pointers of their own. setControlText and
 * controlText hide the differences between the widget classes.
 */
#include "DialogTemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

namespace {

// A dynamic property works on any widget class, including those a factory supplies.
constexpr const char *kIdProperty = "controlId";

QWidget *createControl(const ControlTemplate &c, QWidget *parent)
{
    switch (c.kind) {
    case ControlKind::Static: {
        auto *label = new QLabel(c.text, parent);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::Icon: {
        auto *label = new QLabel(parent);
        label->setPixmap(QIcon(c.text).pixmap(32, 32));
        return label;
    }
    case ControlKind::Edit: {
        if (c.style & Multiline) {
            auto *edit = new QPlainTextEdit(c.text, parent);
            return edit;
        }
        auto *edit = new QLineEdit(c.text, parent);
        if (c.style & PasswordEntry)
            edit->setEchoMode(QLineEdit::Password);
        // The pattern also matches empty text, so the field can be cleared. The edit owns the
        // validator and deletes it.
        if (c.style & DigitsOnly)
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        if (c.style & RightAligned)
            edit->setAlignment(Qt::AlignRight);
        return edit;
    }
    case ControlKind::PushButton:
    case ControlKind::DefaultButton: {
        auto *button = new QPushButton(c.text, parent);
        // In a QDialog, push buttons are auto-default, and one with the focus would take over the
        // Enter key; switching that off leaves Enter to the template's default button.
        button->setAutoDefault(false);
        button->setDefault(c.kind == ControlKind::DefaultButton);
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(c.text, parent);
    case ControlKind::GroupBox:
        return new QGroupBox(c.text, parent);
    case ControlKind::ComboWithEdit:
    case ControlKind::ComboList: {
        auto *combo = new QComboBox(parent);
        combo->setEditable(c.kind == ControlKind::ComboWithEdit);
        if (c.style & Sorted)
            combo->setInsertPolicy(QComboBox::InsertAlphabetically);
        // Items are separated by line feeds. Splitting an empty text would still yield one empty
        // string and so add a blank item.
        if (!c.text.isEmpty())
            combo->addItems(c.text.split(u'\n'));
        // Adding items to an empty combo box selects the first one; this returns it to no
        // selection.
        combo->setCurrentIndex(-1);
        return combo;
    }
    case ControlKind::ListView: {
        auto *list = new QTreeWidget(parent);
        list->setRootIsDecorated(false);
        return list;
    }
    case ControlKind::ProgressBar:
        return new QProgressBar(parent);
    case ControlKind::DatePicker: {
        auto *date = new QDateEdit(parent);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->setCalendarPopup(true);
        return date;
    }
    }
    return nullptr;
}

// The first installed candidate wins, so their order is the preference. The search runs once per
// process; an empty result makes dialogFont use the template's own font face.
QString installedCjkFamily()
{
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char *candidate : {"Noto Sans CJK SC", "Noto Serif CJK SC", "WenQuanYi Zen Hei",
                                      "WenQuanYi Micro Hei", "AR PL UMing CN"}) {
            const QString name = QString::fromLatin1(candidate);
            if (families.contains(name))
                return name;
        }
        return QString();
    }();
    return family;
}

} // namespace

DialogUnits::DialogUnits(const QFont &font)
{
    // Windows takes the average width of the 52 Latin letters, rounded.
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Rounds half up in whole numbers: an alphabet 390 pixels wide gives 390 / 26 = 15, and (15 +
    // 1) / 2 = 8 for an average of 7.5.
    m_baseX = (alphabet / 26 + 1) / 2;
    m_baseY = metrics.height();
}

QRect DialogUnits::toPixels(const QRect &dlu) const
{
    // Both edges are converted and the size is their difference, so controls that touch in dialog
    // units also touch in pixels. With m_baseX 7, x 5 and width 5 give left 8 and right 17, just
    // where a neighbour at x 10 begins; converting the width alone would give 8 and leave a gap of
    // one pixel.
    const int left = dlu.x() * m_baseX / 4;
    const int top = dlu.y() * m_baseY / 8;
    const int right = (dlu.x() + dlu.width()) * m_baseX / 4;
    const int bottom = (dlu.y() + dlu.height()) * m_baseY / 8;
    return QRect(left, top, right - left, bottom - top);
}

QSize DialogUnits::toPixels(const QSize &dlu) const
{
    return QSize(dlu.width() * m_baseX / 4, dlu.height() * m_baseY / 8);
}

QFont dialogFont(const QString &fontFace, int pointSize)
{
    QFont font;
    const QString cjk = installedCjkFamily();
    font.setFamily(cjk.isEmpty() ? fontFace : cjk);
    font.setPointSize(pointSize);
    return font;
}

void buildDialog(QDialog *dialog, const DialogTemplate &tmpl, const std::map<int, ControlFactory> &factories)
{
    // The font comes first because the controls inherit it and the units must be measured from the
    // font they are drawn in.
    const QFont font = dialogFont(tmpl.fontFace, tmpl.pointSize);
    dialog->setFont(font);
    dialog->setWindowTitle(tmpl.caption);
    setControlId(dialog, tmpl.id);
    const DialogUnits units(font);
    for (const ControlTemplate &c : tmpl.controls) {
        // A factory registered for the id takes precedence over the template's kind. It must
        // return a widget, since the result is used without a check.
        const auto factory = factories.find(c.id);
        QWidget *widget = factory != factories.end() ? factory->second(dialog) : createControl(c, dialog);
        setControlId(widget, c.id);
        QRect rect = units.toPixels(c.dlu);
        // A combo box's template height is that of its open list.
        if (qobject_cast<QComboBox *>(widget))
            rect.setHeight(widget->sizeHint().height());
        widget->setGeometry(rect);
        widget->setEnabled(!(c.style & Disabled));
        // An explicit hide outlasts showing the dialog, so a Hidden control stays out of sight
        // until it is shown by itself.
        widget->setVisible(!(c.style & Hidden));
    }
    dialog->setFixedSize(units.toPixels(tmpl.dlu));
}

void setControlId(QWidget *control, int id)
{
    control->setProperty(kIdProperty, id);
}

int controlId(const QWidget *control)
{
    const QVariant id = control->property(kIdProperty);
    // The -1 for an untagged widget is what tells findControl to search inside it.
    return id.isValid() ? id.toInt() : -1;
}

QWidget *findControl(const QWidget *dialog, int id)
{
    // The dialog's own children first, then those of the widgets that hold
    // controls (a scroll area's content); never inside another window or a
    // control, which have ids of their own.
    QList<const QWidget *> level{dialog};
    // Searches level by level, so a match nearer the dialog wins over a deeper one. After
    // FitDialogToScreen the way to a scrolled control leads through the scroll area, its viewport
    // and the content widget, none of which carries an id.
    while (!level.isEmpty()) {
        QList<const QWidget *> next;
        for (const QWidget *parent : std::as_const(level)) {
            for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (child->isWindow())
                    continue;
                if (controlId(child) == id)
                    return child;
                if (controlId(child) == -1)
                    next += child;
            }
        }
        level = next;
    }
    return nullptr;
}

void setControlText(QWidget *control, const QString &text)
{
    // QAbstractButton covers push buttons and check boxes alike.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        group->setTitle(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        plain->setPlainText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->isEditable())
        combo->setEditText(text);
    else
        control->setWindowTitle(text);
}

QString controlText(const QWidget *control)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *group = qobject_cast<const QGroupBox *>(control))
        return group->title();
    // This is the text as typed, even when the field masks it as a password.
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->toPlainText();
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    return control->windowTitle();
}
