#pragma once

#include "disk/StreamWindow.h"

#include <QByteArrayView>
#include <QString>

class QIODevice;

// The first bytes of a field: a number, a date or a time needs a handful of
// them, so no field of a broken file can make the reader hold more.
struct KeptBytes
{
    static constexpr qsizetype kCapacity = 64;

    char bytes[kCapacity];
    quint8 size = 0;
    bool cut = false; // the field went on beyond what is kept

    QByteArrayView view() const { return QByteArrayView(bytes, size); }
    void clear() { size = 0, cut = false; }
    void append(QByteArrayView more);
    KeptBytes &operator=(QByteArrayView text); // for fixtures
};

// Reads the terminal's record files "KQDATA.kvq" and "KQNEDATA.kvq" as a
// stream: a header "(cmd,kqnewdata,ok," or "(cmd,kqdata,ok," with the record
// count, anywhere in the text, then records "(kqdata," employee, date, time,
// flag ")".
//
// A field is the run of characters up to the next "," or ")"; runs of those
// separators before a field are skipped, so a doubled separator moves the next
// field up and a missing field takes the text after it, but never the next
// record's "(kqdata," mark. The marks and fields are ASCII, and no byte of a
// GBK two-byte character is "(", "," or ")", so the bytes are scanned as they
// are and only what is shown gets decoded.
class RecordFileReader
{
public:
    explicit RecordFileReader(QIODevice *device);

    // Finds the header (the "kqnewdata" form first) and reads the count field
    // after it. False when the text has neither form.
    bool readHeader();
    QString countText() const; // as it stands, cut to fit a line

    struct Record
    {
        KeptBytes employee, date, time, flag;
        KeptBytes text; // from "(kqdata," up to the end of its last field read
        bool complete = false; // false: the text ended before its fourth field did
    };

    // The next record from the scan position on; false when there is none.
    bool nextRecord(Record *record);

    // Where the scan stands, for the progress bar.
    qint64 position() const { return m_position; }
    qint64 size() const { return m_window.size(); }

    // A read of the file failed; what was read so far stands.
    bool failed() const { return m_window.failed(); }
    QString errorString() const { return m_window.errorString(); }

private:
    bool readField(KeptBytes *field);
    bool recordMarkAt(qint64 position);

    StreamWindow m_window;
    qint64 m_position = 0;
    qint64 m_fieldEnd = 0; // where the last field read ended
    KeptBytes m_count;
};
