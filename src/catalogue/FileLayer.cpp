/*
 * Turns OS file reads into text lines, integers, strings and fixed-size records. The three readers
 * each own a TOsFile and pull bytes through its ReadSome; the text and byte readers keep a 64 KB
 * chunk between calls, while the record reader reads straight into the caller's memory. Bytes are
 * consumed strictly forwards, so calls must follow the file's layout.
 */
#include "catalogue/FileLayer.h"

#include <algorithm>
#include <cstring>

namespace outfitter {

EWriteError::EWriteError(const std::string &what, const std::string &path, int err)
    : std::runtime_error(what + ' ' + path + ": " + fsys::ErrorMessage(err)), FCode(err)
{
}

// An error built from a message alone has code 0 and no OS text, so its whole message serves as
// the reason.
std::string EWriteError::Reason() const { return FCode != 0 ? fsys::ErrorMessage(FCode) : what(); }

std::string EWriteError::ReasonText() const { return FCode != 0 ? fsys::ReasonText(FCode) : what(); }

namespace fsys {
std::string ReasonText(int err) { return SystemReasonText(CauseOf(err), ErrorMessage(err)); }
} // namespace fsys

namespace {
constexpr std::size_t ChunkSize = 64 * 1024;
constexpr char EndOfText = 26;
} // namespace

std::int32_t DecodeInt32(const char *bytes)
{
    // Plain char may be signed; read as unsigned, byte 0xFF stays 255 and cannot disturb the
    // higher bytes.
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    return static_cast<std::int32_t>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                                     std::uint32_t{b[3]} << 24);
}

void EncodeInt32(std::int32_t value, char *bytes)
{
    const auto u = static_cast<std::uint32_t>(value);
    // Lowest byte first, whatever the machine's own order: 258 is stored as 02 01 00 00.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

void ThrowReadBeyondEnd() { throw EInOutError(ReadBeyondEndCode, "Read beyond end of file"); }

std::string ResolveDataPath(const std::string &base, const std::string &name)
{
    // Converted before the tests below, so they see this OS's separators. On POSIX, base "data"
    // and name "img\a.bmp" give "data/img/a.bmp"; an empty name stays empty rather than naming the
    // base folder.
    const std::string path = fsys::NativeName(name);
    if (path.empty() || base.empty() || fsys::IsAbsolute(path))
        return path;
    std::string joined = base;
    if (joined.back() != fsys::Separator)
        joined += fsys::Separator;
    return joined + path;
}

std::size_t TOsFile::ReadSome(char *buffer, std::size_t n)
{
    std::size_t total = 0;
    // One OS read may return less than asked before the end, so only a read of 0 bytes stops the
    // loop early.
    while (total < n) {
        const std::size_t got = fsys::Read(FHandle, buffer + total, n - total);
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

// --- text ---

bool TTextReader::Fill()
{
    if (FEnded)
        return false;
    FBuffer.resize(ChunkSize);
    const std::size_t got = FFile.ReadSome(FBuffer.data(), FBuffer.size());
    FBuffer.resize(got);
    FPos = 0;
    if (got == 0) {
        FEnded = true;
        return false;
    }
    return true;
}

// Looks at the next byte without consuming it, refilling the buffer when needed; -1 means the end.
// Eof can therefore be called repeatedly without losing text.
int TTextReader::Peek()
{
    if (FEnded)
        return -1;
    if (FPos >= FBuffer.size() && !Fill())
        return -1;
    const char c = FBuffer[FPos];
    if (c == EndOfText) {
        FEnded = true; // nothing after byte 26 is ever read
        return -1;
    }
    return static_cast<unsigned char>(c);
}

bool TTextReader::Eof() { return Peek() < 0; }

std::string TTextReader::ReadLn()
{
    std::string line;
    for (;;) {
        const int c = Peek();
        if (c < 0)
            return line;
        ++FPos;
        if (c == '\r') {
            // Peek may load the next chunk here, so a CR LF pair split across two chunks still
            // counts as one line end.
            if (Peek() == '\n')
                ++FPos;
            return line;
        }
        line += static_cast<char>(c);
    }
}

// --- bytes ---

TByteReader::TByteReader(const std::string &path) : FFile(path) {}

void TByteReader::ReadExact(char *out, std::size_t n)
{
    while (n > 0) {
        if (FPos >= FBuffer.size()) {
            FBuffer.resize(ChunkSize);
            FBuffer.resize(FFile.ReadSome(FBuffer.data(), FBuffer.size()));
            FPos = 0;
            if (FBuffer.empty())
                ThrowReadBeyondEnd();
        }
        // A value may straddle two chunks: this takes what the buffer still holds and the loop
        // fetches the rest.
        const std::size_t take = std::min(n, FBuffer.size() - FPos);
        std::memcpy(out, FBuffer.data() + FPos, take);
        FPos += take;
        // Counts bytes handed out, not bytes buffered; ReadStr relies on this to know how much of
        // the file is left.
        FPosition += static_cast<std::int64_t>(take);
        out += take;
        n -= take;
    }
}

std::int32_t TByteReader::ReadInt()
{
    char b[4];
    ReadExact(b, 4);
    return DecodeInt32(b);
}

std::string TByteReader::ReadStr()
{
    const std::int32_t n = ReadInt();
    // A zero or negative length gives an empty string and consumes only its own four bytes.
    if (n <= 0)
        return std::string();
    // A length the file cannot hold fails before anything is allocated.
    if (n > FFile.Size() - FPosition)
        ThrowReadBeyondEnd();
    std::string text(static_cast<std::size_t>(n), '\0');
    ReadExact(text.data(), text.size());
    return text;
}

// --- records ---

TRecordReader::TRecordReader(const std::string &path, std::size_t recordSize) : FFile(path), FRecordSize(recordSize) {}

void TRecordReader::Read(char *record)
{
    const std::size_t got = FFile.ReadSome(record, FRecordSize);
    // Advanced before the length check, so the bytes of a short record count as read in Eof's
    // test.
    FPosition += static_cast<std::int64_t>(got);
    if (got < FRecordSize)
        ThrowReadBeyondEnd();
}

} // namespace outfitter
