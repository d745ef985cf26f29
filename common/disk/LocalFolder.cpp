/*
 * Holds a folder open as a descriptor and works on entries relative to it, so replacing the path
 * later does not redirect the calls that follow. open() starts from a path, subfolder() descends
 * one step and yields an object with its own descriptor, and the other operations act on names
 * below the held one. Owner and mode are read from the opened descriptor, not from the path, so
 * what was checked is what gets used.
 */
#include "LocalFolder.h"

#include "DiskEntry.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

bool isOurGroup(gid_t group)
{
    if (group == ::getegid())
        return true;
    // The first call only asks for the count. A failing second call gives -1, so the loop does not
    // run and the group counts as not ours.
    std::vector<gid_t> groups(size_t(::getgroups(0, nullptr)) + 1);
    const int count = ::getgroups(int(groups.size()), groups.data());
    for (int i = 0; i < count; ++i) {
        if (groups[size_t(i)] == group)
            return true;
    }
    return false;
}

bool sharedWithUs(const struct stat &st)
{
    return (st.st_mode & S_ISGID) && isOurGroup(st.st_gid);
}

bool isTrusted(const QString &path, const struct stat &st, QString *problem)
{
    // For a user with uid 1000, a folder of uid 1001 passes with mode 2770 and one of the user's
    // groups, but not with 0770.
    if (st.st_uid != ::geteuid() && st.st_uid != 0 && !sharedWithUs(st)) {
        *problem = QStringLiteral("文件夹\"%1\"属于另一个用户(uid %2),他放进去的文件程序会当作自己的。"
                                  "请改用属于自己的文件夹,或者由管理员按说明建立共享文件夹(chown、chmod 2770)。")
                       .arg(path)
                       .arg(st.st_uid);
        return false;
    }
    // Mode 1777 passes and 0777 does not; this holds for shared folders too, so 2777 is refused.
    if ((st.st_mode & S_IWOTH) && !(st.st_mode & S_ISVTX)) {
        *problem = QStringLiteral("文件夹\"%1\"任何用户都能写入,他们可以替换其中的文件。"
                                  "请收回其他用户的写权限(chmod o-w)。")
                       .arg(path);
        return false;
    }
    return true;
}

// The words for an entry that is not what was looked for.
QString notAFolder(const QString &path, mode_t mode)
{
    return QStringLiteral("\"%1\"是%2,不是文件夹。请删除它,或者指定另一个文件夹。")
        .arg(path, EntryKindWord(EntryKindOfMode(mode)));
}

QString notAFile(mode_t mode)
{
    return QStringLiteral("它是%1,不是普通文件,未打开").arg(EntryKindWord(EntryKindOfMode(mode)));
}

// Adds what the folder's group needs to a new entry of a shared folder.
void shareWithGroup(int fd, mode_t groupBits)
{
    struct stat st;
    // The mask drops the file type but keeps setgid, which a subfolder needs to count as shared
    // itself. With umask 022 a new subfolder has 2755 and becomes 2775; a file goes from 0644 to
    // 0664.
    if (::fstat(fd, &st) == 0 && (st.st_mode & groupBits) != groupBits)
        ::fchmod(fd, (st.st_mode & 07777) | groupBits);
}

} // namespace

// Takes over the descriptor, which the destructor closes.
LocalFolder::LocalFolder(QString path, int fd, bool shared)
    : m_path(std::move(path))
    , m_fd(fd)
    , m_shared(shared)
{
}

LocalFolder::~LocalFolder()
{
    ::close(m_fd);
}

std::unique_ptr<LocalFolder> LocalFolder::open(const QString &path, Trust trust, QString *problem)
{
    QString shown = path;
    // "/data//" becomes "/data", while "/" alone stays as it is.
    while (shown.size() > 1 && shown.endsWith(u'/'))
        shown.chop(1);
    const int fd = ::open(QFile::encodeName(shown).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // Saved first, since the calls below can overwrite errno.
        const int code = errno;
        struct stat st;
        // ENOTDIR can also come from a component above the folder; then stat fails as well and the
        // general message is used.
        if (code == ENOTDIR && ::stat(QFile::encodeName(shown).constData(), &st) == 0)
            *problem = notAFolder(shown, st.st_mode);
        else if (code == ENOENT)
            *problem = QStringLiteral("文件夹\"%1\"不存在,程序不会创建它(共享文件夹也许没有挂载)。"
                                      "请先挂载或建立它。").arg(shown);
        else
            *problem = QStringLiteral("无法打开文件夹\"%1\":%2").arg(shown, qt_error_string(code));
        return nullptr;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0)
        *problem = qt_error_string(errno);
    else if (trust == Trust::Any || isTrusted(shown, st, problem))
        return std::unique_ptr<LocalFolder>(new LocalFolder(shown, fd, sharedWithUs(st)));
    ::close(fd);
    return nullptr;
}

// The name must be a single component, because O_NOFOLLOW guards only the last one.
std::unique_ptr<LocalFolder> LocalFolder::subfolder(const QString &name, bool create, QString *problem,
                                                   bool *missing) const
{
    const QString path = filePath(name);
    const QByteArray native = QFile::encodeName(name);
    bool made = false;
    if (create) {
        made = ::mkdirat(m_fd, native.constData(), 0777) == 0;
        // EEXIST is accepted whatever the entry is; the open below decides whether it is a folder.
        if (!made && errno != EEXIST) {
            *problem = QStringLiteral("无法建立文件夹\"%1\":%2").arg(path, qt_error_string(errno));
            return nullptr;
        }
    }
    const int fd = ::openat(m_fd, native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        struct stat st;
        // The flag is only ever set to true, so the caller has to initialise it. *problem is
        // filled in this case too.
        if (code == ENOENT && missing)
            *missing = true;
        // A link can show up as either error. Looking without following it describes the link, not
        // its target.
        if ((code == ENOTDIR || code == ELOOP) && ::fstatat(m_fd, native.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            *problem = notAFolder(path, st.st_mode);
        else
            *problem = QStringLiteral("无法打开文件夹\"%1\":%2").arg(path, qt_error_string(code));
        return nullptr;
    }
    // A folder that was already there keeps its mode.
    if (made && m_shared)
        shareWithGroup(fd, S_IRWXG);
    struct stat st;
    if (::fstat(fd, &st) != 0)
        *problem = qt_error_string(errno);
    else if (isTrusted(path, st, problem))
        return std::unique_ptr<LocalFolder>(new LocalFolder(path, fd, sharedWithUs(st)));
    ::close(fd);
    return nullptr;
}

std::unique_ptr<QFile> LocalFolder::openFile(const QString &name, Access access, QString *error) const
{
    const QByteArray native = QFile::encodeName(name);
    // There is no O_TRUNC, so an existing file keeps its content with ReadWrite as well.
    const int mode = access == Access::Append ? O_WRONLY | O_APPEND : O_RDWR;
    // O_NONBLOCK keeps the open from hanging on a pipe that takes the name after the look below.
    const int always = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = -1;
    bool created = false;
    // A new file is made exclusively, so only a file made here gets the
    // group's bits; an entry found instead is looked at before it is opened,
    // as opening a device can act.
    for (int attempt = 0; fd < 0 && attempt < 3; ++attempt) {
        fd = ::openat(m_fd, native.constData(), mode | always | O_CREAT | O_EXCL, 0666);
        created = fd >= 0;
        if (fd >= 0 || errno != EEXIST || access == Access::CreateNew)
            break;
        struct stat st;
        if (::fstatat(m_fd, native.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISREG(st.st_mode)) {
            *error = notAFile(st.st_mode);
            return nullptr;
        }
        fd = ::openat(m_fd, native.constData(), mode | always);
        if (fd < 0 && errno != ENOENT)
            break;
    }
    if (fd < 0) {
        const int code = errno;
        struct stat st;
        // ELOOP here means that a link took the name after it was looked at.
        if (code == ELOOP && ::fstatat(m_fd, native.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            *error = notAFile(st.st_mode);
        else
            *error = qt_error_string(code);
        return nullptr;
    }
    struct stat st{};
    // Checked again on the descriptor, since the entry may have been exchanged before the open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = notAFile(st.st_mode);
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (created && m_shared)
        shareWithGroup(fd, S_IRGRP | S_IWGRP);
    auto file = std::make_unique<QFile>(filePath(name));
    const QIODevice::OpenMode openMode = access == Access::Append ? QIODevice::WriteOnly | QIODevice::Append
                                                                  : QIODevice::ReadWrite;
    // QFile closes the descriptor once this succeeds; until then it must be closed here.
    if (!file->open(fd, openMode, QFileDevice::AutoCloseHandle)) {
        *error = file->errorString();
        ::close(fd);
        return nullptr;
    }
    return file;
}

bool LocalFolder::rename(const QString &from, const QString &to, QString *error) const
{
    // Both names are resolved against the same descriptor, so the entry stays in this folder.
    if (::renameat(m_fd, QFile::encodeName(from).constData(), m_fd, QFile::encodeName(to).constData()) == 0)
        return true;
    *error = qt_error_string(errno);
    return false;
}

bool LocalFolder::remove(const QString &name) const
{
    // With flags 0 a folder is not removed, and a link is removed itself, not its target.
    return ::unlinkat(m_fd, QFile::encodeName(name).constData(), 0) == 0;
}
