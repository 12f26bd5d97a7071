#pragma once

#include <QIODevice>

#include <cstdio>

// Standard output and error of the command line. Every control character (C0 except tab and
// line feed, DEL, and C1) is written as a visible escape, "\x1b" or "\u009b", so that a name or a
// message taken from a file can never drive the terminal. JSON output already escapes them.
class TerminalOutput : public QIODevice {
public:
    explicit TerminalOutput(std::FILE* target);
    ~TerminalOutput() override;

    bool isSequential() const override { return true; }

    // The text as it is written: for tests and for callers that build lines themselves.
    static QByteArray escaped(const QByteArray& bytes);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    std::FILE* m_target;
    bool m_pendingC2 = false; // the first byte of a two-byte UTF-8 sequence ended the last write
};
