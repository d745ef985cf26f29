#pragma once

#include <QByteArrayView>
#include <QString>

// Reads the terminal's record files "KQDATA.kvq" and "KQNEDATA.kvq": a header
// "(cmd,kqnewdata,ok," or "(cmd,kqdata,ok," with the record count, anywhere in
// the text, then records "(kqdata," employee, date, time, flag ")".
//
// A field is the run of characters up to the next "," or ")"; runs of those
// separators before a field are skipped, so a doubled separator moves the next
// field up and a missing field takes the text after it. The marks and fields
// are ASCII, and no byte of a GBK two-byte character is "(", "," or ")", so
// the bytes are scanned as they are and only what is shown gets decoded.
class RecordFileReader
{
public:
    explicit RecordFileReader(QByteArrayView text);

    // Finds the header (the "kqnewdata" form first) and reads the count field
    // after it. False when the text has neither form.
    bool readHeader();
    QString countText() const; // as it stands

    struct Record
    {
        QByteArrayView employee, date, time, flag;
        QByteArrayView text; // from "(kqdata," up to the end of its last field read
        bool complete = false; // false: the text ended before its fourth field did
    };

    // The next record from the scan position on; false when there is none.
    bool nextRecord(Record *record);

    // Where the scan stands, for the progress bar.
    qsizetype position() const { return m_position; }
    qsizetype size() const { return m_text.size(); }

private:
    qsizetype find(QByteArrayView mark) const;
    bool readField(QByteArrayView *field);

    QByteArrayView m_text;
    qsizetype m_position = 0;
    QByteArrayView m_count;
};
