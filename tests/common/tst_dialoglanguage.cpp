/*
 * Builds a small dialog from a template held in memory, applies a language file to it and compares
 * captions, combo items, selection and title with the expected ones. The data function supplies
 * the file's text and the expected values; the test writes that text, encoded by AnsiText, to a
 * temporary folder and has LanguageFile read it. Each row gets a new dialog and folder, so nothing
 * carries over between rows.
 */
#include "text/AnsiText.h"
#include "text/LanguageFile.h"
#include "widgets/DialogLanguage.h"
#include "widgets/DialogTemplate.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestDialogLanguage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void appliesCaptionsItemsAndTitle_data();
    void appliesCaptionsItemsAndTitle();
};

namespace {

// The ids 4, 1006 and 1031 are the keys that the rows' file texts refer to. The combo's built-in
// items are one string, split at the line breaks into six.
const DialogTemplate kSmallDialog{
    102, QStringLiteral("built-in title"), QStringLiteral("宋体"), 9, QSize(120, 60),
    {
        {4, ControlKind::PushButton, QStringLiteral("处理"), QRect(5, 5, 40, 14)},
        {1006, ControlKind::Static, QStringLiteral("选择U盘:"), QRect(5, 25, 40, 8)},
        {1031, ControlKind::ComboList, QStringLiteral("a\nb\nc\nd\ne\nf"), QRect(50, 5, 60, 50)},
    }};

} // namespace

void TestDialogLanguage::appliesCaptionsItemsAndTitle_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("title");

    const QStringList builtinItems{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                   QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")};
    // A null string, not an empty one: the test then writes no file, and the dialog must keep its
    // built-in texts.
    QTest::newRow("no file") << QString() << QStringLiteral("处理") << QStringLiteral("选择U盘:") << builtinItems << -1
                             << QStringLiteral("built-in title");
    QTest::newRow("caption listed")
        << QStringLiteral("[LANGUAGE]\nLADcontrolID=4\n[LADCONTROL]\n4=Process\n") << QStringLiteral("Process")
        << QStringLiteral("选择U盘:") << builtinItems << -1 << QStringLiteral("built-in title");
    // The id list decides: a caption in the section counts only if LADcontrolID names its id.
    QTest::newRow("caption not listed has no effect")
        << QStringLiteral("[LADCONTROL]\n4=Process\n") << QStringLiteral("处理") << QStringLiteral("选择U盘:")
        << builtinItems << -1 << QStringLiteral("built-in title");
    // The list splits into empty, 1006, empty, 4, 9999, empty. Empty parts are skipped, and 9999,
    // which has a text but no control, must not disturb the others.
    QTest::newRow("stray commas and an unknown id")
        << QStringLiteral("[LANGUAGE]\nLADcontrolID=,1006,,4,9999,\n[LADCONTROL]\n4=Go\n1006=Disk:\n9999=x\n")
        << QStringLiteral("Go") << QStringLiteral("Disk:") << builtinItems << -1 << QStringLiteral("built-in title");
    // Of the five parts of "x,,y,z," two are empty, so three items remain. Replacing them also
    // selects index 0, where the built-in list has -1.
    QTest::newRow("combo items replaced, first selected")
        << QStringLiteral("[LANGUAGE]\nLADcomboboxID=1031\n[LADCOMBOBOX]\n1031=x,,y,z,\n") << QStringLiteral("处理")
        << QStringLiteral("选择U盘:") << QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")} << 0
        << QStringLiteral("built-in title");
    // An entry without usable items still clears the built-in ones; it is not treated like an
    // absent entry.
    QTest::newRow("combo with only commas loses its items")
        << QStringLiteral("[LANGUAGE]\nLADcomboboxID=1031\n[LADCOMBOBOX]\n1031=,,,\n") << QStringLiteral("处理")
        << QStringLiteral("选择U盘:") << QStringList() << -1 << QStringLiteral("built-in title");
    QTest::newRow("title") << QStringLiteral("[LANGUAGE]\nLADdlgTitle=Data storage\n") << QStringLiteral("处理")
                           << QStringLiteral("选择U盘:") << builtinItems << -1 << QStringLiteral("Data storage");
    QTest::newRow("other prefix ignored")
        << QStringLiteral("[LANGUAGE]\nUCDcontrolID=4\nUCDdlgTitle=T\n[UCDCONTROL]\n4=Other\n") << QStringLiteral("处理")
        << QStringLiteral("选择U盘:") << builtinItems << -1 << QStringLiteral("built-in title");
}

void TestDialogLanguage::appliesCaptionsItemsAndTitle()
{
    QFETCH(QString, file);
    QFETCH(QString, button);
    QFETCH(QString, label);
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    QFETCH(QString, title);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qetolvane.dat"));
    if (!file.isNull()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(AnsiText::encode(file));
    }
    QDialog dialog;
    // The controls must exist before the language is loaded, since texts are applied to them by
    // id.
    buildDialog(&dialog, kSmallDialog);
    LoadDialogLanguage(&dialog, LanguageFile(path), u"LAD");

    QCOMPARE(controlText(findControl(&dialog, 4)), button);
    QCOMPARE(controlText(findControl(&dialog, 1006)), label);
    auto *combo = control<QComboBox>(&dialog, 1031);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown += combo->itemText(i);
    QCOMPARE(shown, items);
    QCOMPARE(combo->currentIndex(), selected);
    QCOMPARE(dialog.windowTitle(), title);
}

QTEST_MAIN(TestDialogLanguage)
#include "tst_dialoglanguage.moc"
