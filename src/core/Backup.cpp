/*
 * Backs up the program's data files into a zip and restores them. writeBackup takes the entries
 * that DataFileRule names, walks data folders in full and writes a description entry, then every
 * folder and file, through SafeWrite, committing only once all of it is written. Restoring has two
 * steps on one BackupRestore. prepare unpacks the zip into a staging folder inside the program
 * folder, checks every entry and notes what would be replaced. commit then moves those entries
 * aside and renames the staged ones into place, undoing every step in reverse when one fails.
 * State holds everything the two steps share.
 */
#include "core/Backup.h"

#include "core/RecordFile.h"
#include "core/SafeWrite.h"

#include "core/ZipModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace cal {
namespace {

// The first line of every copy's description; restore refuses a zip whose first line differs.
const QByteArray kSignature = QByteArrayLiteral("Calvetra 4.0 - copia di sicurezza");
// Blocks handed between the files, the zip module and the disk.
constexpr qint64 kBlock = 1 << 20;
// Deflate's fastest level: the records are mostly empty field space, which any level packs
// tight; higher levels only cost time.
constexpr int kDeflateLevel = 1;
// A description entry longer than this is refused as foreign, which bounds what readDescription
// holds in memory.
constexpr qint64 kDescriptionLimit = 64 * 1024;

// Reads errno, so it must be called right after the call that failed, before any other call can
// change errno.
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A decimal number without a leading zero: "7" and "12" pass; "", "0", "01" and "1a" fail. The
// unicode bound rejects non-ASCII digits that isDigit accepts.
bool isNumber(QStringView text) {
    if (text.isEmpty() || text.front() < u'1' || text.front() > u'9') return false;
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > u'9') return false;
    return true;
}

// What stands at a path, links not followed: a link is Other, whatever it points to.
enum class Node { Missing, Folder, File, Other };
// lstat is used so links are not followed. Any failure other than ENOENT is reported as Other,
// which callers skip.
Node nodeAt(const QString& path) {
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return errno == ENOENT ? Node::Missing : Node::Other;
    if (S_ISDIR(info.st_mode)) return Node::Folder;
    if (S_ISREG(info.st_mode)) return Node::File;
    return Node::Other;
}

// One data entry: its path relative to the program folder ('/' between names).
struct Item {
    QString path;
    bool folder = false;
    bool record = false;  // a record file, read under its append lock
};

// An empty `relative` stands for the root, so top-level names get no leading '/'.
QString joined(const QString& relative, const QString& name) { return relative.isEmpty() ? name : relative + u'/' + name; }

// Sorted by name, hidden and system entries included, "." and ".." excluded.
QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Adds the contents of the folder `relative` of `root`, folders before what they hold. Entries
// that are neither files nor folders go to `skipped`. False, with the folder in `unreadable`,
// when a folder cannot be listed.
bool walk(const QString& root, const QString& relative, std::vector<Item>& items, QStringList& skipped,
          QString& unreadable) {
    // A folder that cannot be listed yields an empty entry list, which would silently drop its
    // contents. It is refused here instead.
    const QFileInfo info(root + relative);
    if (!info.isReadable() || !info.isExecutable()) {
        unreadable = relative;
        return false;
    }
    for (const QString& name : namesIn(root + relative)) {
        const QString path = joined(relative, name);
        // Links and special files are recorded as skipped, never copied.
        switch (nodeAt(root + path)) {
        case Node::Folder:
            items.push_back({path, true});
            // The first unreadable folder ends the whole walk, with its path left in `unreadable`.
            if (!walk(root, path, items, skipped, unreadable)) return false;
            break;
        case Node::File: items.push_back({path, false}); break;
        default: skipped << path;
        }
    }
    return true;
}

// The data entries of the program folder `root` (ending with a separator).
bool listData(const QString& root, const DataFileRule& rule, std::vector<Item>& items, QStringList& skipped,
              QString& unreadable) {
    // Only top-level names that the rule knows are taken; inside a data folder, every file and
    // folder is taken.
    for (const QString& name : namesIn(root)) {
        const DataKind kind = dataKind(rule, name);
        if (kind == DataKind::None) continue;
        const Node node = nodeAt(root + name);
        // When the kind and the node disagree (a file where the rule names a folder, or a folder
        // where it names a file), the name is skipped.
        if (kind == DataKind::Folder && node == Node::Folder) {
            items.push_back({name, true});
            if (!walk(root, name, items, skipped, unreadable)) return false;
        } else if (kind != DataKind::Folder && node == Node::File) {
            items.push_back({name, false, kind == DataKind::RecordFile});
        } else {
            skipped << name;
        }
    }
    return true;
}

// The zip file being written, through SafeWrite, by the zip module.
class ZipWriter {
public:
    // Holds a reference to the SafeWrite, which must outlive the writer.
    explicit ZipWriter(SafeWrite& out) : out_(out) {}

    // Each compressed chunk the module produces is passed straight to SafeWrite. A missing zip
    // module fails with the cause zipModule reports.
    bool open() {
        QString cause;
        const ZipModule* module = zipModule(&cause);
        if (!module) return fail(cause);
        zip_ = module->output();
        return check(zip_->open(kDeflateLevel, [this](const char* bytes, qint64 size) {
            return out_.write(QByteArrayView(bytes, qsizetype(size)));
        }));
    }
    // Times are stored as seconds since the epoch.
    bool folder(const QString& path, const QDateTime& modified) {
        return check(zip_->folder(path, modified.toSecsSinceEpoch()));
    }
    bool file(const QString& path, qint64 size, const QDateTime& modified) {
        return check(zip_->file(path, size, modified.toSecsSinceEpoch()));
    }
    // written_ counts the uncompressed bytes passed in, not the bytes that reach the disk.
    bool data(QByteArrayView bytes) {
        if (!check(zip_->data(bytes.data(), bytes.size()))) return false;
        written_ += bytes.size();
        return true;
    }
    // The bytes of every file written so far.
    qint64 written() const { return written_; }
    bool close() { return check(zip_->close()); }
    QString errorString() const { return error_; }

private:
    // When SafeWrite has failed, its error is the one kept, because the zip call's failure came
    // from the output side.
    bool check(bool ok) {
        return ok || fail(out_.failed() ? out_.errorString() : zip_->errorString());
    }
    // Only the first error is kept. An empty cause becomes a generic text, so a failure always
    // leaves errorString non-empty.
    bool fail(const QString& cause) {
        if (error_.isEmpty()) error_ = cause.isEmpty() ? QStringLiteral("zip writer failed") : cause;
        return false;
    }

    SafeWrite& out_;
    std::unique_ptr<ZipOutput> zip_;
    QString error_;
    qint64 written_ = 0;
};

// Lines end in CRLF: the signature, "Data=" with the ISO time, and "File=" with the number of
// files, for example "File=12". readDescription checks all three.
QByteArray description(const QDateTime& taken, qint64 files) {
    return kSignature + "\r\nData=" + taken.toString(Qt::ISODate).toLatin1() + "\r\nFile=" + QByteArray::number(files) +
           "\r\n";
}

// Copies a file that is not a record file into the zip. False with the cause in `error`, and
// `readFailed` set when the file itself could not be read.
bool copyFile(const QString& path, const QString& name, ZipWriter& zip, QString& error, bool& readFailed) {
    // `reading` separates a failure of the source file (true) from a failure of the zip side
    // (false).
    const auto failed = [&](bool reading, const QString& cause) {
        readFailed = reading;
        error = cause;
        return false;
    };
    QFile file(path);
    QString cause;
    if (!openRegularFile(file, QIODevice::ReadOnly | QIODevice::Unbuffered, &cause)) return failed(true, cause);
    // The size is taken before copying and written into the entry header, so the loop must deliver
    // exactly that many bytes.
    const qint64 size = file.size();
    if (!zip.file(name, size, QFileInfo(path).lastModified())) return failed(false, zip.errorString());
    QByteArray block(int(kBlock), Qt::Uninitialized);
    for (qint64 done = 0;;) {
        const qint64 n = file.read(block.data(), block.size());
        if (n < 0) return failed(true, file.errorString());
        // For example, with a declared size of 100: reading 60 bytes and then 0 means the file
        // shrank, and reading more than 100 in all means it grew. Both are refused.
        if (done + n > size || (n == 0 && done < size)) return failed(true, QStringLiteral("changed while it was read"));
        if (n == 0) return true;
        if (!zip.data(QByteArrayView(block.constData(), n))) return failed(false, zip.errorString());
        done += n;
    }
}

}  // namespace

// Checks run in this order: named record files; then four digits followed by a year extension
// (with extension ".x", "0123.x" is a record file but "123.x" is not); then named files; then
// named folders; then a prefix followed by a number without a leading zero.
DataKind dataKind(const DataFileRule& rule, const QString& name) {
    if (rule.recordFiles.contains(name)) return DataKind::RecordFile;
    for (const QString& extension : rule.yearExtensions)
        if (name.size() == 4 + extension.size() && name.endsWith(extension) &&
            std::all_of(name.begin(), name.begin() + 4, [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return DataKind::RecordFile;
    if (rule.files.contains(name)) return DataKind::File;
    if (rule.folders.contains(name)) return DataKind::Folder;
    for (const QString& prefix : rule.numberedFolders)
        if (name.startsWith(prefix) && isNumber(QStringView(name).sliced(prefix.size()))) return DataKind::Folder;
    return DataKind::None;
}

BackupOutcome writeBackup(const QString& folder, const DataFileRule& rule, const QString& target,
                          const QDateTime& taken) {
    BackupOutcome out;
    const auto failed = [&](const QString& cause) {
        out.error = cause;
        qCWarning(lcFiles).noquote() << "backup into" << target << "failed:" << cause;
        return out;
    };
    const QString root = QDir(folder).absolutePath() + u'/';
    // A copy inside the folder it protects would be lost with it, and would hold itself.
    const QString place = QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath();
    const QString home = QFileInfo(folder).canonicalFilePath();
    // Appending '/' keeps a sibling such as "data2" from matching a program folder named "data".
    if (!place.isEmpty() && (place == home || place.startsWith(home + u'/'))) {
        out.insideFolder = true;
        return failed(QStringLiteral("the target lies in the program folder"));
    }
    std::vector<Item> items;
    if (!listData(root, rule, items, out.skipped, out.unreadable))
        return failed(QStringLiteral("cannot list %1").arg(out.unreadable));
    // Written into the description; restore compares it with the number of file entries it finds.
    const auto files = std::count_if(items.begin(), items.end(), [](const Item& i) { return !i.folder; });

    // commit() is the last step, and every earlier failure returns before reaching it.
    SafeWrite file(target);
    if (!file.open()) return failed(file.errorString());
    ZipWriter zip(file);
    const QByteArray about = description(taken, files);
    // The description must be the first entry, because restore refuses a zip that does not begin
    // with it.
    if (!zip.open() || !zip.file(kBackupDescription, about.size(), taken) || !zip.data(about))
        return failed(zip.errorString());
    for (const Item& item : items) {
        const QString path = root + item.path;
        if (item.folder) {
            if (!zip.folder(item.path, QFileInfo(path).lastModified())) return failed(zip.errorString());
            continue;
        }
        QString error;
        bool readFailed = false;
        bool ok;
        // readRecordFileWhole first reports the size, which opens the entry, then hands over the
        // bytes. The entry header therefore carries the size seen under the lock.
        if (item.record) {
            ok = readRecordFileWhole(
                path,
                [&](qint64 size) { return zip.file(item.path, size, QFileInfo(path).lastModified()); },
                [&](QByteArrayView bytes) { return zip.data(bytes); }, &error);
            // The zip writer's own failure is the writing's; anything else is the reading's.
            readFailed = !ok && zip.errorString().isEmpty();
        } else {
            ok = copyFile(path, item.path, zip, error, readFailed);
        }
        if (!ok) {
            // Only a reading failure names the entry as unreadable; a failure on the writing side
            // leaves `unreadable` empty.
            if (readFailed) out.unreadable = item.path;
            return failed(readFailed ? item.path + QStringLiteral(": ") + error : zip.errorString());
        }
        ++out.files;
    }
    // Only the bytes of copied files are counted, without the description entry.
    out.bytes = zip.written() - about.size();
    // The zip must be closed, which writes its ending, before SafeWrite commits the file.
    if (!zip.close()) return failed(zip.errorString());
    if (!file.commit()) return failed(file.errorString());
    out.ok = true;
    return out;
}

// rolledBack starts true because nothing has changed until a commit fails. The staging folder lies
// inside the root, so the renames in commit stay on one file system.
struct BackupRestore::State {
    QString root;  // ending with a separator
    DataFileRule rule;
    std::unique_ptr<QTemporaryDir> staging;
    QString aside;
    std::vector<Item> items;  // what the copy holds, folders before their contents
    QDateTime taken;
    qint64 files = 0;
    QStringList replaced;
    Failure failure = Failure::None;
    QString entry;
    QString error;
    bool rolledBack = true;

    // Records the kind, the cause and the entry and logs them. It returns false so callers can
    // `return fail(...)`.
    bool fail(Failure kind, const QString& cause, const QString& name = {}) {
        failure = kind;
        error = cause;
        entry = name;
        qCWarning(lcFiles).noquote() << "restore into" << root << "failed:" << cause << name;
        return false;
    }
    QString stagedPath(const QString& relative) const { return staging->path() + u'/' + relative; }
    bool read(ZipInput& zip, const QString& backupFile);
    bool readDescription(ZipInput& zip);
    bool stage(ZipInput& zip, const QString& name, qint64 entrySize);
};

namespace {

// A path inside the program folder: names joined by '/', none empty, "." or "..".
bool plainPath(const QString& path) {
    if (path.isEmpty() || path.contains(u'\\') || path.contains(QChar(0))) return false;
    const QStringList names = path.split(u'/');
    return std::none_of(names.begin(), names.end(),
                        [](const QString& n) { return n.isEmpty() || n == u"." || n == u".."; });
}

// EINVAL and EROFS count as success: they mean this file system cannot sync a folder, not that
// data was lost.
bool fsyncPath(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return ok;
}

bool renamePath(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace

// Blocks arrive with their offsets. A gap before a block is filled with zeros, and the limit is
// checked on each block's end offset before any is kept.
bool BackupRestore::State::readDescription(ZipInput& zip) {
    QByteArray text;
    for (;;) {
        const char* bytes;
        qint64 size, offset;
        const ZipInput::Step step = zip.block(&bytes, &size, &offset);
        if (step == ZipInput::Step::End) break;
        if (step == ZipInput::Step::Failed) return fail(Failure::Damaged, zip.errorString());
        if (offset + size > kDescriptionLimit) return fail(Failure::Foreign, QStringLiteral("description too long"));
        if (offset > text.size()) text.append(offset - text.size(), '\0');  // a hole reads as zeros
        text.append(bytes, qsizetype(size));
    }
    // trimmed() removes the '\r' of each CRLF line end. "Data=" and "File=" may come in any order;
    // the last of each wins.
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != kSignature)
        return fail(Failure::Foreign, QStringLiteral("not a copy of this program"));
    bool counted = false;
    for (const QByteArray& line : lines) {
        const QByteArray l = line.trimmed();
        if (l.startsWith("Data=")) taken = QDateTime::fromString(QString::fromLatin1(l.mid(5)), Qt::ISODate);
        if (l.startsWith("File=")) files = l.mid(5).toLongLong(&counted);
    }
    // Both values must be present and readable, and the file count must not be negative.
    if (!taken.isValid() || !counted || files < 0)
        return fail(Failure::Foreign, QStringLiteral("the copy's description is incomplete"));
    return true;
}

// Writes one file entry into the staging folder, creating the folders above it.
bool BackupRestore::State::stage(ZipInput& zip, const QString& name, qint64 entrySize) {
    // Opened with NewOnly, so an existing staged file is never overwritten.
    QFile out(stagedPath(name));
    if (!QDir().mkpath(QFileInfo(out.fileName()).absolutePath()) ||
        !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(Failure::Write, out.errorString(), name);
    for (;;) {
        const char* bytes;
        qint64 size, offset;
        const ZipInput::Step step = zip.block(&bytes, &size, &offset);
        if (step == ZipInput::Step::End) break;
        if (step == ZipInput::Step::Failed) return fail(Failure::Damaged, zip.errorString(), name);
        // Blocks may skip ahead (sparse data); a seek fills the gap.
        if ((offset != out.pos() && !out.seek(offset)) || out.write(bytes, size) != size)
            return fail(Failure::Write, out.errorString(), name);
    }
    // A sparse end leaves no bytes to write: the file still takes its whole size.
    if (entrySize > out.size() && !out.resize(entrySize)) return fail(Failure::Write, out.errorString(), name);
    // Flushed and synced so the data is on disk before commit renames it into place.
    if (!out.flush() || ::fsync(out.handle()) != 0) return fail(Failure::Write, out.errorString(), name);
    out.close();
    // close() can fail on its last write, so the error is checked after it.
    return out.error() == QFileDevice::NoError || fail(Failure::Write, out.errorString(), name);
}

// Fails when the file is missing or unreadable.
bool BackupRestore::State::read(ZipInput& zip, const QString& backupFile) {
    if (!QFileInfo(backupFile).isFile() || !QFileInfo(backupFile).isReadable())
        return fail(Failure::Unreadable, QStringLiteral("cannot read %1").arg(backupFile));
    // A zip the module cannot open counts as foreign, not as damaged.
    if (!zip.open(backupFile, kBlock)) return fail(Failure::Foreign, zip.errorString());
    QSet<QString> seen;
    QSet<QString> stagedFiles;
    qint64 fileEntries = 0;
    bool described = false;
    for (;;) {
        ZipEntry e;
        const ZipInput::Step step = zip.next(e);
        if (step == ZipInput::Step::End) break;
        if (step == ZipInput::Step::Failed) return fail(Failure::Damaged, zip.errorString());
        QString name = e.name;
        // The description comes first: anything else is no copy of this program.
        if (!described) {
            // Any entry other than the description, coming first, marks the zip as not a copy of
            // this program.
            if (name != kBackupDescription || e.type != ZipEntry::Type::File)
                return fail(Failure::Foreign, QStringLiteral("no description first"), name);
            if (!readDescription(zip)) return false;
            described = true;
            continue;
        }
        const bool folder = e.type == ZipEntry::Type::Folder;
        // Folder entries may end in '/'. The slash is removed so names compare alike in `seen`.
        if (folder && name.endsWith(u'/')) name.chop(1);
        // Refused: names not in UTF-8, entries that are neither file nor folder, links, paths with
        // an empty, "." or ".." part, backslash or NUL, and repeated names.
        if (!e.utf8 || (e.type != ZipEntry::Type::File && !folder) || e.link ||
            !plainPath(name) || seen.contains(name))
            return fail(Failure::Unsafe, QStringLiteral("entry refused"), name);
        const QStringList names = name.split(u'/');
        // Only the top name is judged by the rule. A data folder admits deeper paths or itself as
        // a folder entry, while any other known kind must be a single name and a file. For
        // example, "notes/a" fits when "notes" is a data folder, and "a.txt/b" never fits.
        const DataKind kind = dataKind(rule, names.first());
        const bool fits = kind == DataKind::Folder ? (names.size() > 1 || folder)
                                                   : (kind != DataKind::None && names.size() == 1 && !folder);
        // A file may stand only where the copy has no file among the folders above it.
        bool underFile = false;
        // For "a/b/c", this checks "a" and "a/b" against the files already staged.
        for (qsizetype i = 1; i < names.size() && !underFile; ++i)
            underFile = stagedFiles.contains(names.mid(0, i).join(u'/'));
        if (!fits || underFile) return fail(Failure::Unsafe, QStringLiteral("entry refused"), name);
        seen.insert(name);
        if (folder) {
            if (!QDir().mkpath(stagedPath(name))) return fail(Failure::Write, QStringLiteral("cannot create"), name);
            continue;
        }
        // A negative size is taken as 0.
        if (!stage(zip, name, std::max<qint64>(e.size, 0))) return false;
        stagedFiles.insert(name);
        ++fileEntries;
    }
    if (!described) return fail(Failure::Foreign, QStringLiteral("empty zip file"));
    // A copy cut short at the end of an entry reads without error: it lacks files.
    if (fileEntries != files)
        return fail(Failure::Damaged, QStringLiteral("%1 files of %2").arg(fileEntries).arg(files));
    return true;
}

// The root always ends with '/', so paths are built by plain concatenation.
BackupRestore::BackupRestore(const QString& folder, const DataFileRule& rule) : d_(std::make_unique<State>()) {
    d_->root = QDir(folder).absolutePath() + u'/';
    d_->rule = rule;
}

BackupRestore::~BackupRestore() = default;

// Unpacks and checks the copy but changes nothing in the program folder; commit does that.
bool BackupRestore::prepare(const QString& backupFile) {
    State& d = *d_;
    // Created inside the root under a name starting with '.'.
    d.staging = std::make_unique<QTemporaryDir>(d.root + QStringLiteral(".ripristino-XXXXXX"));
    if (!d.staging->isValid()) return d.fail(Failure::Write, d.staging->errorString());
    QString cause;
    const ZipModule* module = zipModule(&cause);
    if (!module) {
        // Resetting the QTemporaryDir deletes the staging folder with whatever it holds.
        d.staging.reset();
        return d.fail(Failure::Unreadable, cause);
    }
    const bool ok = d.read(*module->input(), backupFile);
    if (!ok) {
        d.staging.reset();
        return false;
    }
    QStringList skipped;
    QString unreadable;
    d.items.clear();
    // Walking the staged tree gives the items sorted by name, with folders before their contents,
    // which is the order commit needs.
    walk(d.staging->path() + u'/', QString(), d.items, skipped, unreadable);
    for (const Item& item : d.items) {
        const Node node = nodeAt(d.root + item.path);
        // A folder counts as replaced only when something other than a folder stands at its place;
        // an existing folder is merged into. A file counts whenever anything stands at its place.
        if (item.folder ? (node == Node::File || node == Node::Other) : node != Node::Missing) d.replaced << item.path;
    }
    return true;
}

// Meaningful after prepare (taken, files, replaced) or after a failed step (failure, entry,
// error); rolledBack and asideFolder after commit.
QDateTime BackupRestore::taken() const { return d_->taken; }
qint64 BackupRestore::files() const { return d_->files; }
QStringList BackupRestore::replaced() const { return d_->replaced; }
bool BackupRestore::rolledBack() const { return d_->rolledBack; }
QString BackupRestore::asideFolder() const { return d_->aside; }
BackupRestore::Failure BackupRestore::failure() const { return d_->failure; }
QString BackupRestore::entry() const { return d_->entry; }
QString BackupRestore::errorString() const { return d_->error; }

// Requires a successful prepare; the staging folder is released on both success and failure, so
// commit cannot run twice.
bool BackupRestore::commit() {
    State& d = *d_;
    if (!d.staging) return d.fail(Failure::Write, QStringLiteral("nothing prepared"));
    QTemporaryDir asideDir(d.root + QStringLiteral(".sostituiti-XXXXXX"));
    if (!asideDir.isValid()) return d.fail(Failure::Write, asideDir.errorString());
    // The folder of replaced entries is kept when rollback fails, so those entries are not lost;
    // asideFolder reports where it is.
    asideDir.setAutoRemove(false);
    d.aside = asideDir.path();

    // What was done, undone in the reverse order when a step fails.
    enum class Step { Placed, Created, Aside };
    struct Done {
        Step step;
        QString path;
    };
    std::vector<Done> done;
    // Keeps the relative path under the aside folder, so undoing is a single rename back.
    const auto moveAside = [&](const QString& relative) {
        const QString to = d.aside + u'/' + relative;
        if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !renamePath(d.root + relative, to)) return false;
        done.push_back({Step::Aside, relative});
        return true;
    };
    QString failedAt;
    for (const Item& item : d.items) {
        const QString target = d.root + item.path;
        const Node node = nodeAt(target);
        bool ok = true;
        if (item.folder) {
            // An existing folder stays as it is; entries in it that the copy lacks remain.
            if (node == Node::Folder) continue;
            if (node != Node::Missing) ok = moveAside(item.path);
            // Mode 0777 is reduced by the process umask.
            ok = ok && ::mkdir(QFile::encodeName(target).constData(), 0777) == 0;
            if (ok) done.push_back({Step::Created, item.path});
        } else {
            if (node != Node::Missing) ok = moveAside(item.path);
            ok = ok && renamePath(d.stagedPath(item.path), target);
            if (ok) done.push_back({Step::Placed, item.path});
        }
        if (!ok) {
            failedAt = item.path;
            break;
        }
    }
    // Success needs every step done and the folder synced. Only then is the aside folder deleted.
    if (failedAt.isEmpty() && fsyncPath(d.root)) {
        QDir(d.aside).removeRecursively();
        d.staging.reset();
        return true;
    }
    // systemError reads errno as the failing step left it.
    const QString cause = failedAt.isEmpty() ? QStringLiteral("cannot sync the folder") : systemError();
    bool back = true;
    // Undone in reverse, so a created folder is empty by the time rmdir reaches it. Every step is
    // tried even after one fails; `back` stays false once any does.
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        const QByteArray target = QFile::encodeName(d.root + it->path);
        switch (it->step) {
        case Step::Placed: back = ::unlink(target.constData()) == 0 && back; break;
        case Step::Created: back = ::rmdir(target.constData()) == 0 && back; break;
        case Step::Aside: back = renamePath(d.aside + u'/' + it->path, d.root + it->path) && back; break;
        }
    }
    d.rolledBack = back;
    // When rollback fails, the aside folder is kept with the entries that could not be put back.
    if (back) QDir(d.aside).removeRecursively();
    d.staging.reset();  // some of its files are gone: it cannot be put in place again
    return d.fail(Failure::Write, cause, failedAt);
}

}  // namespace cal
