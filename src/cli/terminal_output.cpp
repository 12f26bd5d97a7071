#include "cli/terminal_output.h"

namespace {

void appendHex(QByteArray& out, const char* prefix, unsigned value, int digits)
{
    out += prefix;
    out += QByteArray::number(value, 16).rightJustified(digits, '0');
}

// Escapes `bytes`; a trailing 0xC2 (which may open a C1 character) is held back in *pending.
QByteArray escapeBytes(const char* data, qint64 size, bool* pending)
{
    QByteArray out;
    // The extra 8 bytes are headroom only; escapes may still grow the buffer.
    out.reserve(static_cast<qsizetype>(size) + 8);
    qint64 i = 0;
    if (*pending) {
        *pending = false;
        // If the new data starts with a C1 continuation byte, the held-back 0xC2 and this byte
        // form a C1 character and are escaped together. Otherwise the 0xC2 is written as it was.
        if (size > 0 && static_cast<unsigned char>(data[0]) >= 0x80 &&
            static_cast<unsigned char>(data[0]) <= 0x9F) {
            appendHex(out, "\\u00", static_cast<unsigned char>(data[0]), 2);
            i = 1;
        } else {
            out += '\xC2';
        }
    }
    // 0xC2 ends a plain run so that it can be examined together with the byte after it.
    auto plain = [](unsigned char c) { return (c >= 0x20 || c == '\t' || c == '\n') && c != 0x7F && c != 0xC2; };
    for (; i < size; ++i) {
        // Bytes that need no escape are copied in one piece (JSON lines are nothing else).
        const qint64 start = i;
        while (i < size && plain(static_cast<unsigned char>(data[i])))
            ++i;
        out.append(data + start, static_cast<qsizetype>(i - start));
        if (i == size)
            break;
        const auto c = static_cast<unsigned char>(data[i]);
        // ESC (0x1B), for example, becomes "\x1b".
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
            appendHex(out, "\\x", c, 2);
            continue;
        }
        if (c == 0xC2) {
            if (i + 1 == size) {
                *pending = true;
                continue;
            }
            const auto next = static_cast<unsigned char>(data[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                appendHex(out, "\\u00", next, 2);
                ++i;
                continue;
            }
        }
        // A 0xC2 followed by any other byte, or a byte that is not plain for another reason, is
        // copied unchanged.
        out += static_cast<char>(c);
    }
    return out;
}

} // namespace

TerminalOutput::TerminalOutput(std::FILE* target) : m_target(target)
{
    // Unbuffered, so every write reaches writeData at once and is flushed there.
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

TerminalOutput::~TerminalOutput()
{
    if (m_pendingC2) {
        std::fputc(0xC2, m_target);
        std::fflush(m_target);
    }
}

QByteArray TerminalOutput::escaped(const QByteArray& bytes)
{
    bool pending = false;
    QByteArray out = escapeBytes(bytes.constData(), bytes.size(), &pending);
    // A held-back 0xC2 at the end of the whole buffer cannot be completed, so it is appended
    // unchanged.
    if (pending)
        out += '\xC2';
    return out;
}

qint64 TerminalOutput::writeData(const char* data, qint64 size)
{
    const QByteArray out = escapeBytes(data, size, &m_pendingC2);
    if (!out.isEmpty() && std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), m_target) !=
                              static_cast<size_t>(out.size()))
        return -1;
    std::fflush(m_target);
    // Returns the input size rather than the escaped size, since QIODevice counts the bytes
    // consumed from the caller.
    return size;
}
