#include "replacefile.h"

#include "exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// A save cut short (the process killed) leaves its temporary file: those of this file's
// pattern, as TemporaryFile names them, go when the next save of the file starts.
void removeStaleTemporaries(const QString &folder, const QString &base)
{
    const QString prefix = QLatin1Char('.') + base + QLatin1Char('.');
    const QFileInfoList found = QDir(folder).entryInfoList({prefix + QStringLiteral("*.tmp")},
                                                           QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &file : found) {
        const QString name = file.fileName();
        const QStringView random = QStringView(name).sliced(prefix.size(), name.size() - prefix.size() - 4);
        const bool pattern = !random.isEmpty() && random.size() <= 7
                             && std::all_of(random.begin(), random.end(), [](QChar c) {
                                    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
                                });
        if (pattern && name.startsWith(prefix))
            QFile::remove(file.filePath());
    }
}

// Closes on every path; the temporary file goes unless released.
class TemporaryFile final
{
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    ~TemporaryFile()
    {
        closeFile();
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }

    // O_EXCL with a fresh name; the mode 0666 is narrowed by the umask like any new file.
    bool create(const QByteArray &folder, const QByteArray &base)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = folder + "/." + base + '.'
                                    + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
            m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0) {
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }
    int fd() const { return m_fd; }
    const QByteArray &name() const { return m_name; }
    bool closeFile()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }
    void release() { m_name.clear(); }

private:
    int m_fd = -1;
    QByteArray m_name;
};

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

void replaceFile(const QString &hostPath, const QByteArray &bytes)
{
    const QFileInfo info(hostPath);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : hostPath;
    const auto fail = [&](const char *what, int code) {
        throw IoError(QStringLiteral("%1 \"%2\". %3").arg(QLatin1String(what), hostPath, systemError(code)));
    };

    const QByteArray path = QFile::encodeName(target);
    struct stat old{};
    const bool replacing = ::stat(path.constData(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode))
        fail("Cannot create file", S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    // A rename would replace a file whatever its mode: keep to what writing it in place would
    // allow. Root may write anything, so for root a file without any write bit is read-only,
    // as editors take it.
    if (replacing) {
        int refused = 0;
        if (::geteuid() == 0)
            refused = (old.st_mode & 0222) != 0 ? 0 : EACCES;
        else if (::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0)
            refused = errno;
        if (refused != 0)
            fail("Cannot write file", refused);
    }

    const QFileInfo targetInfo(target);
    removeStaleTemporaries(targetInfo.absolutePath(), targetInfo.fileName());
    TemporaryFile temp;
    if (!temp.create(QFile::encodeName(targetInfo.absolutePath()), QFile::encodeName(targetInfo.fileName())))
        fail("Cannot create file", errno);
    if (replacing) {
        // The owner first: a change of owner clears the set-id bits that the mode then restores.
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            && ::fchown(temp.fd(), old.st_uid, old.st_gid) != 0) {
            // Not permitted: the file becomes the process's own, as any new file would.
        }
        if (::fchmod(temp.fd(), old.st_mode & 07777) != 0)
            fail("Cannot write file", errno);
    }
    if (!writeAll(temp.fd(), bytes) || ::fsync(temp.fd()) != 0)
        fail("Cannot write file", errno);
    if (!temp.closeFile())
        fail("Cannot write file", errno);
    if (::rename(temp.name().constData(), path.constData()) != 0)
        fail("Cannot write file", errno);
    temp.release();

    // The rename is durable only once the folder's entry is on the disk too. A folder that
    // cannot be synced (some file systems refuse) changes nothing about the replace.
    const int folder = ::open(QFile::encodeName(targetInfo.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

} // namespace plat
