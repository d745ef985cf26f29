#pragma once

#include <QString>

#include <memory>

// A private folder of the user in the temporary folder, for a library that
// makes its files there by name (libxlsxwriter removes each just after making
// it). It is held (flock) while in use and removed with what is in it when
// done; one that a killed run left behind is removed by the next run that
// makes one, so that a run's data never stays in the temporary folder.
class ScratchFolder
{
public:
    // prefix: the folders' common name start, "kvq-xlsx-". Nothing with the reason.
    static std::unique_ptr<ScratchFolder> make(const QString &prefix, QString *error);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    QString path() const { return m_path; }

private:
    ScratchFolder(QString path, int fd);

    QString m_path;
    int m_fd;
};
