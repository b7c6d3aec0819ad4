#pragma once
// Zip files, written and read through the zip module: a library of its own beside the executable
// (libcalvetra_zip.so), the only part of the program that links the archive library, loaded at
// the first copy or restore, so that starting the program loads neither.
#include <QString>

#include <functional>
#include <memory>

namespace cal {

class ZipOutput {
public:
    virtual ~ZipOutput() = default;
    // Starts the zip (deflate at `level`, names in UTF-8, no padding after its last byte); every
    // block of its bytes goes to `deliver`, whose false fails the writing.
    virtual bool open(int level, std::function<bool(const char* bytes, qint64 size)> deliver) = 0;
    // A file entry of `size` bytes, whose bytes follow through data(); a folder entry.
    virtual bool file(const QString& path, qint64 size, qint64 modifiedSeconds) = 0;
    virtual bool folder(const QString& path, qint64 modifiedSeconds) = 0;
    virtual bool data(const char* bytes, qint64 size) = 0;
    virtual bool close() = 0;
    // The archive library's words for the last failure.
    virtual QString errorString() const = 0;
};

struct ZipEntry {
    QString name;
    bool utf8 = false;  // the name is stored in UTF-8
    enum class Type { File, Folder, Other } type = Type::Other;
    bool link = false;  // a hard or symbolic link
    qint64 size = -1;   // -1 when the zip does not say
};

class ZipInput {
public:
    enum class Step { Ok, End, Failed };
    virtual ~ZipInput() = default;
    virtual bool open(const QString& path, qint64 blockSize) = 0;
    virtual Step next(ZipEntry& entry) = 0;
    // The next block of the current entry's bytes and its place in the entry (a sparse entry
    // leaves holes).
    virtual Step block(const char** bytes, qint64* size, qint64* offset) = 0;
    virtual QString errorString() const = 0;
};

// What the module gives.
struct ZipModule {
    std::unique_ptr<ZipOutput> (*output)();
    std::unique_ptr<ZipInput> (*input)();
};
using ZipModuleEntry = const ZipModule* (*)();
inline constexpr char kZipModuleEntry[] = "calvetraZipModule";
inline constexpr char kZipModuleFile[] = "libcalvetra_zip.so";

// The module, loaded at the first call from the executable's folder (or, for a program run from
// its build tree, the build's program folder); nullptr, with the cause in `error`, when it cannot
// be loaded.
const ZipModule* zipModule(QString* error = nullptr);

}  // namespace cal
