#pragma once

#include "enclosure/box_calculator.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <vector>

// The driver of the box tests, typed with both decimal marks: Qts 0.4, Vas 50 l, fs 30 Hz.
inline void setExampleWoofer(EnclosureCalculatorFields& f)
{
    f.Editlsp = QStringLiteral("W-200");
    f.Editqts = QStringLiteral("0,4");
    f.EditVas = QStringLiteral("50");
    f.Editfms = QStringLiteral("30");
    f.Editqes = QStringLiteral("0.45");
    f.Editqms = QStringLiteral("3,6");
    f.Editsd = QStringLiteral("220");
    f.editXmax = QStringLiteral("5");
    f.Editre = QStringLiteral("6,2");
    f.EditPower = QStringLiteral("100");
    f.Editle = QStringLiteral("0,8");
}

// One call of the simulation as the calculator made it, with what the run reads.
struct SimulationCall {
    BoxPage page;
    int channel;
    QString simulatedVolume; // edpassivvol2
};

// The calculator on a fresh state with a driver of Qts 0.4, Vas 50 l, fs 30 Hz, with its
// simulation calls recorded. Runs under the German ("de") or English ("en") locale of the
// test parameter; `n` turns a number written with a point into the locale's text.
class BoxFixture : public ::testing::TestWithParam<const char*> {
protected:
    BoxFixture()
        : m_locale(QString::fromLatin1(GetParam()) == QLatin1String("de") ? LocaleScope::german()
                                                                          : LocaleScope::english())
    {
        EnclosureCalculatorFields& f = state.fields;
        setExampleWoofer(f);
        f.CheckBoxDaempfung = false;
    }

    static QString n(const char* number)
    {
        return QString::fromUtf8(number).replace(QLatin1Char('.'), QLocale().decimalPoint());
    }

    EnclosureCalculatorState state;
    ScriptedDialogs dialogs;
    std::vector<SimulationCall> calls;
    bool simulationSucceeds = true;
    int failingRun = -1; // index of the call that fails, -1 for none
    BoxCalculator calculator{state, dialogs, [this](BoxPage page, EnclosureCalculatorState& s, UserDialogs&) {
                                 calls.push_back({page, s.fields.cbxyKanalRE, s.fields.edpassivvol2});
                                 return simulationSucceeds && int(calls.size()) - 1 != failingRun;
                             }};

private:
    LocaleScope m_locale;
};

inline std::string localeName(const ::testing::TestParamInfo<const char*>& info)
{
    return info.param;
}

#define BOX_LOCALES(suite) INSTANTIATE_TEST_SUITE_P(Locales, suite, ::testing::Values("de", "en"), localeName)
