#include "text/ProfileReader.h"

#include <QTest>

class TestProfileReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(TestProfileReader)
#include "tst_profilereader.moc"
