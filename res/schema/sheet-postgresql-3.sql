-- The sheet's tables from version 2 to 3 on PostgreSQL, run in one
-- transaction: a withdrawn correction or leave keeps why it was withdrawn.
-- Entries withdrawn before keep none (NULL).
ALTER TABLE SheetCorrection ADD COLUMN WithdrawnReason text;
ALTER TABLE SheetLeave ADD COLUMN WithdrawnReason text;
