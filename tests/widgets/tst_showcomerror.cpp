/*
 * Reads the error box while ShowComError blocks: a zero timer queued first copies title, text and
 * buttons, then clicks OK so that the call returns and the copies can be compared.
 */
#include "widgets/ShowComError.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class TestShowComError : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void okOnlyBoxWithProgramTitle();
};

void TestShowComError::okOnlyBoxWithProgramTitle()
{
    // ShowComError gets no title, so the expected one has to come from this name, set before the
    // call.
    QApplication::setApplicationDisplayName(QStringLiteral("U盘模块 数据存储工具"));
    QString title, text;
    QMessageBox::StandardButtons buttons;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    ShowComError(nullptr, {QStringLiteral("no such table: Checkinout")});
    QCOMPARE(title, QStringLiteral("U盘模块 数据存储工具"));
    QCOMPARE(text, QStringLiteral("no such table: Checkinout"));
    QCOMPARE(buttons, QMessageBox::Ok);
}

QTEST_MAIN(TestShowComError)
#include "tst_showcomerror.moc"
