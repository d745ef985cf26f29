#pragma once

#include "database/ClockRow.h"

#include <QString>

#include <memory>
#include <vector>

// What the earlier record files of a dry run would have stored. A dry run
// rolls each file back, so the database alone would call a record in both of
// a terminal's files, or in two terminals' folders, new twice; the run itself
// stores it once and finds it there the second time. The dry run asks here
// first, file after file, so that its figures are the run's.
//
// The keys (Userid, CheckTime) wait in unnamed temporary files as sorted
// runs, merged as they pile up (about log2 of their number stay), and are
// looked up a block at a time through a small index: memory stays a few
// blocks and 16 bytes per 2,048 keys, whatever the disk holds.
class DryRunRecords
{
public:
    DryRunRecords();
    ~DryRunRecords();
    DryRunRecords(const DryRunRecords &) = delete;
    DryRunRecords &operator=(const DryRunRecords &) = delete;

    // The next rows of the current file, in the order of the unique index
    // as SortedRecords gives them: removes from slice the rows an earlier
    // file would have stored, counting them in stored, and keeps the others
    // as the file's. False when the keys cannot be read or set aside
    // (error() says why).
    bool sift(std::vector<ClockRow> &slice, int *stored);
    // Ends the current file: its rows join the earlier files' when the run
    // would have stored them, and are forgotten otherwise.
    bool finishFile(bool stored);

    QString error() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
