#include "shell/ini_file.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// A file of about 10 MB with 300,000 keys: 3,000 sections of 100 keys, values of some 20
// characters, so section and key lookups both have many neighbours.
QByteArray bigIniText()
{
    QByteArray text;
    text.reserve(11 * 1024 * 1024);
    for (int s = 0; s < 3000; ++s) {
        text += "[Section " + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 100; ++k)
            text += "LongerKeyName" + QByteArray::number(k) + "=value " + QByteArray::number(s * 100 + k) +
                    " abcdefghij\r\n";
    }
    return text;
}

} // namespace

// The whole load of such a file: read, decode, parse, one lookup.
static void BM_IniLoad300000Keys(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.ini"));
    const QByteArray text = bigIniText();
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    for (auto _ : state) {
        const IniFile ini = IniFile::load(path);
        benchmark::DoNotOptimize(
            ini.readString(QStringLiteral("section 2999"), QStringLiteral("longerkeyname99"), QString()));
    }
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["keys"] = 300000;
}
BENCHMARK(BM_IniLoad300000Keys)->Unit(benchmark::kMillisecond);

// Writing it back unchanged, line for line.
static void BM_IniToText300000Keys(benchmark::State& state)
{
    const IniFile ini = IniFile::parse(QString::fromLatin1(bigIniText()));
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.toText());
}
BENCHMARK(BM_IniToText300000Keys)->Unit(benchmark::kMillisecond);

// The parse alone, from decoded text.
static void BM_IniParse300000Keys(benchmark::State& state)
{
    const QString text = QString::fromLatin1(bigIniText());
    for (auto _ : state)
        benchmark::DoNotOptimize(IniFile::parse(text));
}
BENCHMARK(BM_IniParse300000Keys)->Unit(benchmark::kMillisecond);
