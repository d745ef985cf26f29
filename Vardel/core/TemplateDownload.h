#pragma once

#include <QByteArrayView>

#include <functional>

class QIODevice;

// What the scan of a template download file ("GETTEPT0.kvq", "GETTEPT1.kvq")
// reports while it walks the bytes.
struct TemplateScanEvents
{
    // A record whose block passed the check: the employee and the block bytes
    // (valid during the call).
    std::function<void(int employee, QByteArrayView block)> onBlock;
    // A record none of whose candidate ends within its window passed the check.
    std::function<void(int employee)> onUnfiled;
    // A record whose file ended before a block of it passed the check.
    std::function<void(int employee)> onCutOff;
    std::function<void(qint64 position)> onPosition;
};

// The employee number of the record whose header "(cmd,gettemplet,start)"
// starts at q, read from the "[...]" in the 8 bytes before it (the farthest
// bracket of each kind wins) that lie in bytes; -1 when q starts no record.
// The scan hands bytes that begin after the previous record's block, so a
// bracket among that block's last bytes cannot spoil the number.
int TemplateRecordEmployee(QByteArrayView bytes, qsizetype q);

// Finds every record of a download file and the end of its template block:
// the first candidate end (a lone 0xC0 within 1000 bytes of the block's start)
// whose block passes the check. A record that never passes does not swallow
// the records after it: the scan goes on just after its header. The file is
// read in a bounded window.
void ScanTemplateDownload(QIODevice *device, const TemplateScanEvents &events);
