#pragma once

#include <QFile>
#include <QString>

#include <memory>

// A folder of this PC that the programs keep their own files in: the data
// folder, its template store and staging folders, the folder of a database.
// A shared data folder is writable by other users, so the folder is opened
// once and its files are opened relative to it, never through a link and
// never as anything but a regular file.
class LocalFolder
{
public:
    enum class Trust {
        Any,  // someone else's choice, such as the folder of a configured database
        // The programs keep files there: it belongs to the user or to root, or
        // it is shared with the user (setgid, of one of the user's groups), and
        // others cannot write to it unless the sticky bit keeps them from
        // replacing what is not theirs.
        Kept,
    };

    // Opens the folder at path; a link there is followed, as it is the
    // administrator's or the user's own choice. Nothing when it is missing or
    // no folder, or when Kept does not hold, with words (*problem) saying why
    // and what to do. Nothing is ever created here.
    static std::unique_ptr<LocalFolder> open(const QString &path, Trust trust, QString *problem);

    // The folder name in this one, never through a link, created when missing
    // and asked to (in a shared folder writable by its group as well), and
    // held to Kept. *missing tells a missing folder that was not to be made.
    std::unique_ptr<LocalFolder> subfolder(const QString &name, bool create, QString *problem,
                                           bool *missing = nullptr) const;

    ~LocalFolder();
    LocalFolder(const LocalFolder &) = delete;
    LocalFolder &operator=(const LocalFolder &) = delete;

    QString path() const { return m_path; } // without a trailing separator
    QString filePath(const QString &name) const { return m_path + u'/' + name; }
    int descriptor() const { return m_fd; }
    // Setgid, as a folder its operators share: what the programs create in
    // it is writable by the folder's group, whatever the umask.
    bool isShared() const { return m_shared; }

    enum class Access {
        Append,    // created when missing
        ReadWrite, // created when missing
        CreateNew, // only a new file: an entry at the name is an error (EEXIST)
    };
    // Opens the regular file name in this folder. A link, pipe, device or
    // socket there is neither followed nor opened: nothing, with words that
    // say what the entry is (the caller names it). New files get 0666 less
    // the umask.
    std::unique_ptr<QFile> openFile(const QString &name, Access access, QString *error) const;

    // Renames an entry of this folder, replacing whatever entry is at the new
    // name (a link there is replaced, never followed).
    bool rename(const QString &from, const QString &to, QString *error) const;
    bool remove(const QString &name) const;

private:
    LocalFolder(QString path, int fd, bool shared);

    QString m_path;
    int m_fd;
    bool m_shared;
};

