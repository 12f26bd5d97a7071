/*
 * Times three shell helpers on typical inputs: the number-text normaliser over a rotating set of
 * strings, an INI parse of crossover-file size with one lookup, and a language-text lookup over a
 * generated file of 3,899 messages.
 */
#include "shell/ini_file.h"
#include "shell/language_texts.h"
#include "shell/number_text.h"
#include "shell/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

// Every number of every file read passes through the normaliser.
static void BM_NormalizeNumberText(benchmark::State& state)
{
    // The inputs rotate through a comma decimal, a dot decimal, a small value and a non-number, so
    // each path is measured.
    const QString inputs[] = {QStringLiteral("0,707"), QStringLiteral("2500.0"), QStringLiteral("0.0047"),
                              QStringLiteral("abc")};
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(NormalizeNumberText(inputs[i++ % 4], 4));
}
BENCHMARK(BM_NormalizeNumberText);

// A crossover file has 13 x 6 cell sections; parse one of that size.
static void BM_IniParseCrossoverSized(benchmark::State& state)
{
    QString text = QStringLiteral("[Main]\r\nBuild=200500\r\n");
    // 6 rows of 13 columns give 78 cell sections plus [Main].
    for (int row = 1; row <= 6; ++row) {
        for (int col = 1; col <= 13; ++col) {
            text += QStringLiteral("[%1,%2]\r\nBauteil=11\r\nAusrichtung=0\r\nIndex=1\r\nWert=0,33\r\n"
                                   "Wert2=120,00\r\nEinheit=mH\r\nInfo=Luftspule 1,0 mm\r\nG=3\r\n")
                        .arg(col)
                        .arg(row);
        }
    }
    for (auto _ : state) {
        const IniFile ini = IniFile::parse(text);
        benchmark::DoNotOptimize(ini.readString(QStringLiteral("13,6"), QStringLiteral("Info"), QString()));
    }
    // Doubled because QString stores UTF-16, two bytes per character.
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_IniParseCrossoverSized);

// Every message of the program is looked up by bisection when German is loaded.
static void BM_GetTextGerman(benchmark::State& state)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("DE.txt")));
    file.open(QIODevice::WriteOnly);
    // Ids 101 to 3999, one "id_text" line each, CRLF-terminated.
    for (int id = 101; id < 4000; ++id)
        file.write(QByteArray::number(id) + "_Text Nummer " + QByteArray::number(id) + "\r\n");
    file.close();
    ScriptedDialogs dialogs;
    LanguageTexts texts;
    texts.load(file.fileName(), true, dialogs);
    int id = 101;
    for (auto _ : state) {
        benchmark::DoNotOptimize(texts.text(QStringLiteral("English"), id));
        // Steps through every loaded id in turn and wraps from 3999 back to 101.
        id = id >= 3999 ? 101 : id + 1;
    }
}
BENCHMARK(BM_GetTextGerman);
