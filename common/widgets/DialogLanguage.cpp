/*
 * Overlays translated texts on a dialog that is already built. Lists in the LANGUAGE section say
 * which control ids have texts, and each id then serves as the key in a section for captions or
 * combo items. A missing or empty text leaves the control as it was built.
 */
#include "DialogLanguage.h"

#include "DialogTemplate.h"
#include "text/DecimalText.h"
#include "text/LanguageFile.h"

#include <QComboBox>
#include <QWidget>

void LoadDialogLanguage(QWidget *dialog, const LanguageFile &language, QStringView prefix)
{
    const QString p = prefix.toString();
    const QString language_ = QStringLiteral("LANGUAGE");

    // For the prefix "UCD" the ids come from the key "UCDcontrolID" and the captions from the
    // section "UCDCONTROL".
    const QString captionIds = language.read(language_, p + QStringLiteral("controlID"), LanguageFile::kListLimit);
    for (const QString &piece : LanguageFile::splitList(captionIds)) {
        const QString caption = language.read(p + QStringLiteral("CONTROL"), piece, LanguageFile::kValueLimit);
        if (caption.isEmpty())
            continue;
        if (QWidget *control = findControl(dialog, decimalToInt(piece)))
            setControlText(control, caption);
    }

    const QString comboIds = language.read(language_, p + QStringLiteral("comboboxID"), LanguageFile::kListLimit);
    for (const QString &piece : LanguageFile::splitList(comboIds)) {
        const QString items = language.read(p + QStringLiteral("COMBOBOX"), piece, LanguageFile::kValueLimit);
        if (items.isEmpty())
            continue;
        // An unknown id or a control of another class gives null here and is skipped.
        auto *combo = qobject_cast<QComboBox *>(findControl(dialog, decimalToInt(piece)));
        if (!combo)
            continue;
        combo->clear();
        combo->addItems(LanguageFile::splitList(items));
        combo->setCurrentIndex(0);
    }

    const QString title = language.read(language_, p + QStringLiteral("dlgTitle"), LanguageFile::kListLimit);
    if (!title.isEmpty())
        dialog->setWindowTitle(title);
}
