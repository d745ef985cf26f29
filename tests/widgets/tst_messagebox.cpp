/*
 * Opens message boxes with long and short titles and texts and measures each while it is up.
 * ShowMessageBox blocks until it is answered, so a zero timer queued beforehand runs inside its
 * event loop, notes the sizes in local variables and clicks OK. The sizes are compared after the
 * call has returned.
 */
#include "widgets/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

// A message box shows its whole title and its whole text.
class TestMessageBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wideEnoughForTitleAndText_data();
    void wideEnoughForTitleAndText();
};

void TestMessageBox::wideEnoughForTitleAndText_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // Sixty x in a row offer no space at which the line could wrap.
    const QString longPath = QStringLiteral("/media/operator/KINGSTON/KVQ/") + QString(60, u'x') + QStringLiteral(".kvq");
    QTest::newRow("long title, short text") << "U盘模块 命令下载工具 数据库连接" << "请选择U盘";
    QTest::newRow("short title, long path") << "tolvane" << QStringLiteral("此位置已经包含同名文件:\n%1\n\n是否替换?").arg(longPath);
    QTest::newRow("several lines") << "Vardel" << QStringLiteral("第一行\n第二行\n第三行很长很长很长很长很长很长很长很长很长很长");
}

void TestMessageBox::wideEnoughForTitleAndText()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    QSize boxSize;
    QRect labelRect;
    int labelNeeds = 0;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        boxSize = box->size();
        const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        labelRect = label->contentsRect();
        // A label that wraps needs a height that depends on its width, so it is asked for the
        // width it really got; otherwise its size hint tells.
        labelNeeds = label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        // The click ends the modal loop and gives the result compared below.
        box->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(ShowMessageBox(nullptr, QMessageBox::Information, title, text, QMessageBox::Ok), QMessageBox::Ok);

    QFont bold = QApplication::font();
    bold.setBold(true);
    // The title and a title bar's icon and three buttons.
    QVERIFY2(boxSize.width() >= QFontMetrics(bold).horizontalAdvance(title) + 100, qPrintable(QString::number(boxSize.width())));
    QVERIFY2(labelRect.height() >= labelNeeds, qPrintable(QStringLiteral("%1 < %2").arg(labelRect.height()).arg(labelNeeds)));
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
