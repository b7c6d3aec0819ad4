// The zip module (core/ZipModule.h): zip files written and read by the archive library.
#include "core/ZipModule.h"

#include <archive.h>
#include <archive_entry.h>

#include <QFile>

namespace cal {
namespace {

QString libraryError(archive* a, const char* fallback) {
    const char* text = archive_error_string(a);
    return QString::fromLocal8Bit(text && *text ? text : fallback);
}

// Writes a zip through one archive library write handle, owned from construction to destruction.
// Calls go in this order: open(), then for each entry file() or folder(), with data() carrying a
// file's bytes after its file(), then close().
class LibraryZipOutput final : public ZipOutput {
public:
    LibraryZipOutput() : a_(archive_write_new()) {}
    ~LibraryZipOutput() override { archive_write_free(a_); }

    // The level goes into the option text. For example, level 6 gives
    // "zip:compression=deflate,zip:compression-level=6,zip:hdrcharset=UTF-8".
    bool open(int level, std::function<bool(const char*, qint64)> deliver) override {
        deliver_ = std::move(deliver);
        const QByteArray options = "zip:compression=deflate,zip:compression-level=" + QByteArray::number(level) +
                                   ",zip:hdrcharset=UTF-8";
        // The && chain stops at the first step that fails, and check() keeps that step's message.
        // Format, options and blocking are all set before archive_write_open. The handle is given
        // `this` for deliver(), so the object must stay alive while the writing runs.
        return check(archive_write_set_format_zip(a_)) && check(archive_write_set_options(a_, options.constData())) &&
               // No padding after the last byte: the file ends where the zip ends.
               check(archive_write_set_bytes_per_block(a_, 1 << 20)) &&
               check(archive_write_set_bytes_in_last_block(a_, 1)) &&
               check(archive_write_open(a_, this, nullptr, &LibraryZipOutput::deliver, nullptr));
    }
    bool file(const QString& path, qint64 size, qint64 modified) override {
        return header(path, AE_IFREG, size, modified);
    }
    // A folder entry gets a trailing slash on its path and a size of 0.
    bool folder(const QString& path, qint64 modified) override { return header(path + u'/', AE_IFDIR, 0, modified); }
    bool data(const char* bytes, qint64 size) override {
        while (size > 0) {
            // archive_write_data may take fewer bytes than asked, so the loop advances by what it
            // took. A count of zero or less is a failure and is passed on as ARCHIVE_FATAL, so
            // check() records the library's message.
            const la_ssize_t n = archive_write_data(a_, bytes, std::size_t(size));
            if (n <= 0) return check(ARCHIVE_FATAL);
            bytes += n;
            size -= n;
        }
        return true;
    }
    // archive_write_close finishes the zip, so its last bytes can still reach deliver_ here, and a
    // false from deliver_ can fail this call.
    bool close() override { return check(archive_write_close(a_)); }
    QString errorString() const override { return error_; }

private:
    // Library callback. A true from deliver_ counts the whole block as written; a false becomes
    // -1, which the library treats as a write failure.
    static la_ssize_t deliver(struct archive*, void* self, const void* buffer, size_t length) {
        auto* w = static_cast<LibraryZipOutput*>(self);
        return w->deliver_(static_cast<const char*>(buffer), qint64(length)) ? la_ssize_t(length) : -1;
    }
    // Builds a temporary entry for each header. Folders get 0755, files 0644, and the modification
    // time is in whole seconds. The entry is freed whether the header was written or not.
    bool header(const QString& path, unsigned type, qint64 size, qint64 modified) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname_utf8(e, path.toUtf8().constData());
        archive_entry_set_filetype(e, type);
        archive_entry_set_perm(e, type == AE_IFDIR ? 0755 : 0644);
        archive_entry_set_size(e, size);
        archive_entry_set_mtime(e, modified, 0);
        const bool ok = check(archive_write_header(a_, e));
        archive_entry_free(e);
        return ok;
    }
    // Any result other than ARCHIVE_OK counts as a failure, warnings included. Only the first
    // failure's message is kept; later failures do not overwrite it.
    bool check(int result) {
        if (result == ARCHIVE_OK) return true;
        if (error_.isEmpty()) error_ = libraryError(a_, "zip writer failed");
        return false;
    }

    archive* a_;
    std::function<bool(const char*, qint64)> deliver_;
    QString error_;
};

// Reads a zip from a file. Call open() first; then each next() that returns Ok makes its entry
// current, and block() returns that entry's bytes until it gives End.
class LibraryZipInput final : public ZipInput {
public:
    LibraryZipInput() : a_(archive_read_new()) {}
    ~LibraryZipInput() override { archive_read_free(a_); }

    // blockSize is passed to the library as its read block size. The path is encoded with the
    // platform's file-name encoding.
    bool open(const QString& path, qint64 blockSize) override {
        if (archive_read_support_format_zip(a_) != ARCHIVE_OK ||
            archive_read_open_filename(a_, QFile::encodeName(path).constData(), std::size_t(blockSize)) != ARCHIVE_OK) {
            error_ = libraryError(a_, "cannot open the zip file");
            return false;
        }
        return true;
    }
    Step next(ZipEntry& entry) override {
        archive_entry* e = nullptr;
        // Only ARCHIVE_OK is accepted here, so a header that comes back with ARCHIVE_WARN is
        // reported as damaged.
        const int r = archive_read_next_header(a_, &e);
        if (r == ARCHIVE_EOF) return Step::End;
        if (r != ARCHIVE_OK) return failed("damaged zip entry");
        const char* utf8 = archive_entry_pathname_utf8(e);
        const char* raw = archive_entry_pathname(e);
        entry.utf8 = utf8 != nullptr;
        // When the library has no UTF-8 form of the name, the raw name is decoded as local 8-bit.
        // A missing raw name gives an empty name.
        entry.name = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(raw ? raw : "");
        const unsigned type = archive_entry_filetype(e);
        entry.type = type == AE_IFREG ? ZipEntry::Type::File : type == AE_IFDIR ? ZipEntry::Type::Folder
                                                                                : ZipEntry::Type::Other;
        entry.link = archive_entry_hardlink(e) || archive_entry_symlink(e);
        entry.size = archive_entry_size_is_set(e) ? qint64(archive_entry_size(e)) : -1;
        return Step::Ok;
    }
    Step block(const char** bytes, qint64* size, qint64* offset) override {
        const void* buffer = nullptr;
        size_t length = 0;
        la_int64_t at = 0;
        // `at` is the block's offset within the entry, so a jump between two offsets is a hole.
        const int r = archive_read_data_block(a_, &buffer, &length, &at);
        if (r == ARCHIVE_EOF) return Step::End;
        if (r != ARCHIVE_OK) return failed("damaged zip data");
        *bytes = static_cast<const char*>(buffer);
        *size = qint64(length);
        *offset = qint64(at);
        return Step::Ok;
    }
    QString errorString() const override { return error_; }

private:
    // Unlike the writer's check(), every failure here overwrites error_.
    Step failed(const char* fallback) {
        error_ = libraryError(a_, fallback);
        return Step::Failed;
    }

    archive* a_;
    QString error_;
};

// Each factory call returns a new object that owns its own library handle.
const ZipModule kModule{
    [] { return std::unique_ptr<ZipOutput>(new LibraryZipOutput); },
    [] { return std::unique_ptr<ZipInput>(new LibraryZipInput); },
};

}  // namespace
}  // namespace cal

// C linkage keeps the exported symbol as the plain text of kZipModuleEntry, so it can be looked up
// by that name. It returns the address of the static kModule.
extern "C" Q_DECL_EXPORT const cal::ZipModule* calvetraZipModule() { return &cal::kModule; }
