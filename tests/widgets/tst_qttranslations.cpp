/*
 * Sets a default locale, calls UseChineseForQtTexts and reads captions from stock Qt widgets built
 * afterwards. Each row repeats this under another locale and expects the same simplified Chinese
 * texts. The translators are deleted after each row, so no row can pass on what an earlier one
 * installed.
 */
#include "widgets/QtTranslations.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

// Qt's own texts are Chinese beside the programs' Chinese captions, whatever
// locale the system runs under.
class TestQtTranslations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void chineseWhateverTheSystemLocale_data();
    void chineseWhateverTheSystemLocale();
    void cleanup();
};

void TestQtTranslations::initTestCase()
{
    const QString chinese = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
    // A failure here keeps QTest from running the rows, so a missing file is reported once and by
    // its cause.
    QVERIFY2(QFile::exists(chinese), "Qt's translations are missing: install qt6-translations-l10n (scripts/setup.sh)");
}

void TestQtTranslations::chineseWhateverTheSystemLocale_data()
{
    QTest::addColumn<QString>("systemLocale");
    QTest::newRow("C.UTF-8") << "C";
    QTest::newRow("English") << "en_US";
    QTest::newRow("German") << "de_DE";
    // The near miss: choosing by locale could bring traditional characters, while the expected
    // texts are simplified.
    QTest::newRow("Chinese, traditional") << "zh_TW";
}

void TestQtTranslations::chineseWhateverTheSystemLocale()
{
    QFETCH(QString, systemLocale);
    QLocale::setDefault(QLocale(systemLocale));
    UseChineseForQtTexts(qApp);

    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::YesToAll);
    QCOMPARE(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    QCOMPARE(box.button(QDialogButtonBox::YesToAll)->text(), QStringLiteral("全是(&A)"));

    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2026, 12, 1));
    // Month names come from the widget's locale rather than from a translator, so this checks more
    // than the loaded .qm file.
    auto *month = calendar.findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    QCOMPARE(month->text(), QStringLiteral("十二月"));

    QFileDialog files(nullptr, QString(), QDir::tempPath());
    // Only the dialog Qt draws itself has the label looked up next.
    files.setOption(QFileDialog::DontUseNativeDialog);
    auto *lookIn = files.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn);
    QVERIFY2(!lookIn->text().contains(QStringLiteral("Look in")), qPrintable(lookIn->text()));
    QCOMPARE(files.labelText(QFileDialog::Reject), QStringLiteral("取消"));
}

// QTest calls this after every data row. It finds only translators that are children of the
// application, and deleting a QTranslator also uninstalls it.
void TestQtTranslations::cleanup()
{
    // Each row starts from Qt's English.
    qDeleteAll(qApp->findChildren<QTranslator *>());
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
