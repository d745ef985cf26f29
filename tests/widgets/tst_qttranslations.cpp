#include "widgets/QtTranslations.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

// Qt's standard buttons speak the system's language next to the programs'
// Chinese texts.
class TestQtTranslations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void standardButtons_data();
    void standardButtons();
    void cleanup();
};

void TestQtTranslations::initTestCase()
{
    const QString chinese = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
    QVERIFY2(QFile::exists(chinese), "Qt's translations are missing: install qt6-translations-l10n (scripts/setup.sh)");
}

void TestQtTranslations::standardButtons_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("yesToAll");

    QTest::newRow("Chinese, simplified") << "zh_CN" << "确定" << "取消" << "全是(&A)";
    QTest::newRow("Chinese, traditional") << "zh_TW" << "確定" << "取消" << "全部皆是(&A)";
    QTest::newRow("English: Qt's own texts") << "en_US" << "OK" << "Cancel" << "Yes to &All";
}

void TestQtTranslations::standardButtons()
{
    QFETCH(QString, locale);
    QFETCH(QString, ok);
    QFETCH(QString, cancel);
    QFETCH(QString, yesToAll);

    LoadQtTranslations(qApp, QLocale(locale));
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::YesToAll);
    QCOMPARE(box.button(QDialogButtonBox::Ok)->text(), ok);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), cancel);
    QCOMPARE(box.button(QDialogButtonBox::YesToAll)->text(), yesToAll);
}

void TestQtTranslations::cleanup()
{
    // Each row starts from Qt's English.
    qDeleteAll(qApp->findChildren<QTranslator *>());
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
