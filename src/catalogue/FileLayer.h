#pragma once
// The file layer: a text reader, a byte reader and a record reader over the OS calls of
// FileSys.h. Every operation is checked; any failure throws EInOutError with one of the
// fixed English messages ("File not found", "Read beyond end of file", ...).

#include "catalogue/FileSys.h"
#include "text/ErrorBox.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace outfitter {

class EInOutError : public std::runtime_error {
public:
    EInOutError(int code, const std::string &message) : std::runtime_error(message), FCode(code) {}
    int ErrorCode() const noexcept { return FCode; }

private:
    int FCode;
};

// A write that failed: "WHAT PATH: the OS's words for the error" (the path's bytes as they are).
class EWriteError : public std::runtime_error {
public:
    explicit EWriteError(const std::string &message) : std::runtime_error(message) {}
    EWriteError(const std::string &what, const std::string &path, int err);
    // The OS's error number, 0 when the failure was none of the OS's.
    int ErrorCode() const noexcept { return FCode; }
    // The OS's words for it ("No space left on device"), in the locale's encoding.
    std::string Reason() const;
    // The same as the window tells it: a common cause in Russian, the OS's words after it in
    // brackets ("на диске нет места (No space left on device)").
    std::string ReasonText() const;

private:
    int FCode = 0;
};

// An allocation the load refuses to make, as if memory had run out: the catalogue's ceiling.
class EOutOfMemory : public std::bad_alloc {
public:
    const char *what() const noexcept override { return OutOfMemoryMessage; }
};

// A little-endian 32-bit integer, as every binary data file stores them: from and to 4 bytes.
std::int32_t DecodeInt32(const char *bytes);
void EncodeInt32(std::int32_t value, char *bytes);

// The run-time's own code for a read past the end of a file.
constexpr int ReadBeyondEndCode = 100;
[[noreturn]] void ThrowReadBeyondEnd();

// A data file's name as the data writes it (backslash = folder separator), made into a
// path under base. An absolute name ignores base; an empty base means the working folder.
std::string ResolveDataPath(const std::string &base, const std::string &name);

// Owns one open OS file and closes it on every path out.
class TOsFile {
public:
    explicit TOsFile(const std::string &path) : FHandle(fsys::OpenRead(path, FSize)) {}
    ~TOsFile() { fsys::Close(FHandle); }
    TOsFile(const TOsFile &) = delete;
    TOsFile &operator=(const TOsFile &) = delete;

    // Reads up to n bytes; fewer only at the end of the file.
    std::size_t ReadSome(char *buffer, std::size_t n);
    // The file's size in bytes when it was opened.
    std::int64_t Size() const { return FSize; }

private:
    std::int64_t FSize = 0; // before FHandle: the open sets it
    fsys::Handle FHandle;
};

// Line-by-line text reading with the run-time's rules: CR or CR LF ends a line, a lone LF
// is text, byte 26 ends the text, and a read at the end gives an empty line.
class TTextReader {
public:
    explicit TTextReader(const std::string &path) : FFile(path) {}
    bool Eof();
    std::string ReadLn();

private:
    bool Fill();
    int Peek();

    TOsFile FFile;
    std::vector<char> FBuffer;
    std::size_t FPos = 0;
    bool FEnded = false; // physical end or byte 26 reached
};

// Sequential reading of little-endian int32 values and length-prefixed strings.
class TByteReader {
public:
    explicit TByteReader(const std::string &path);
    std::int32_t ReadInt();
    std::string ReadStr();

private:
    void ReadExact(char *out, std::size_t n);

    TOsFile FFile;
    std::int64_t FPosition = 0;
    std::vector<char> FBuffer;
    std::size_t FPos = 0;
};

// Fixed-size records with the end test by byte position against the file size.
class TRecordReader {
public:
    TRecordReader(const std::string &path, std::size_t recordSize);
    bool Eof() const { return FPosition >= FFile.Size(); }
    // Fills record (recordSize bytes). On a short read the bytes that came are kept, the
    // rest left as they were, and "Read beyond end of file" is thrown.
    void Read(char *record);

private:
    TOsFile FFile;
    std::size_t FRecordSize;
    std::int64_t FPosition = 0;
};

} // namespace outfitter
