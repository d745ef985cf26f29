#pragma once

#include <QByteArrayView>

#include <functional>

// What the scan of a template download file ("GETTEPT0.kvq", "GETTEPT1.kvq")
// reports while it walks the bytes.
struct TemplateScanEvents
{
    // A record whose block passed the check: the employee and the block bytes.
    std::function<void(int employee, QByteArrayView block)> onBlock;
    // A candidate end of a record's block that failed the check.
    std::function<void(int employee)> onFailedCandidate;
    std::function<void(qsizetype position)> onPosition;
};

// The employee number of the record whose header "(cmd,gettemplet,start)"
// starts at q, read from the "[...]" in the 8 bytes before it (the farthest
// bracket of each kind wins), or -1 when q starts no record.
int TemplateRecordEmployee(QByteArrayView bytes, qsizetype q);

// Finds every record of a download file and the end of its template block:
// the first candidate end (a lone 0xC0 within 1000 bytes of the block's start)
// whose block passes the check. A record that never passes does not swallow
// the records after it: the scan goes on just after its header.
void ScanTemplateDownload(QByteArrayView bytes, const TemplateScanEvents &events);
