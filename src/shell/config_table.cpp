/*
 * Builds, once, the ordered table that ties each configuration value to its INI section and key,
 * and turns a value into the text that is stored. Each entry holds an accessor that returns a
 * pointer into a given AppConfig, so the same entry addresses the loaded configuration and the
 * defaults alike. Flags on an entry choose number-text normalisation, float formatting and the
 * parse fallback, and whether readconfig reads it or saveconfig writes it. The table's order is
 * the order of reads and writes, and so also the order in which sections appear in a newly created
 * file.
 */
#include "shell/config_table.h"

#include "shell/number_text.h"

namespace {

// Member is a callable that returns a reference into AppConfig. The slot takes its address, and
// the pointer type picks the ConfigSlot alternative, so a field of a type the variant lacks does
// not compile. Section and key are copied into QStrings at once, which lets callers pass
// constData() of a QByteArray that dies at the end of their loop iteration.
template <typename Member> ConfigEntry entry(const char* section, const char* key, Member member)
{
    ConfigEntry e;
    e.section = QString::fromUtf8(section);
    e.key = QString::fromUtf8(key);
    e.slot = [member](AppConfig& c) -> ConfigSlot { return &member(c); };
    return e;
}

// Marks a text field as holding a number, so readEntry reads it through readNumberText.
template <typename Member> ConfigEntry number(const char* section, const char* key, Member member)
{
    ConfigEntry e = entry(section, key, member);
    e.numberText = true;
    return e;
}

// A writeDecimals of 0 or more writes a fixed number of decimals, and -1 writes the shortest form.
// parseFallback is taken when the stored text is no number.
template <typename Member>
ConfigEntry floating(const char* section, const char* key, Member member, int writeDecimals,
                     float parseFallback)
{
    ConfigEntry e = entry(section, key, member);
    e.writeDecimals = writeDecimals;
    e.parseFallback = parseFallback;
    return e;
}

void addSystem(std::vector<ConfigEntry>& t)
{
    // The keys Spkey0 to Spkey9 map to indices 0 to 9.
    for (int i = 0; i < 10; ++i) {
        const QByteArray key = "Spkey" + QByteArray::number(i);
        t.push_back(entry(
            "System", key.constData(), [i](AppConfig & c) -> auto& { return c.system.Spkey[i]; }));
    }
    t.push_back(entry(
        "System", "CloudSync", [](AppConfig & c) -> auto& { return c.system.CloudSync; }));
    t.push_back(entry(
        "System", "MessSoftware", [](AppConfig & c) -> auto& { return c.system.MessSoftware; }));
    t.push_back(entry(
        "System", "Drucker", [](AppConfig & c) -> auto& { return c.system.Drucker; }));
    t.push_back(entry(
        "System", "User", [](AppConfig & c) -> auto& { return c.system.User; }));
    t.push_back(entry(
        "System", "UserId", [](AppConfig & c) -> auto& { return c.system.UserId; }));
    // Build is written but never read, so each save records the context version, and loading takes
    // it from the context instead.
    ConfigEntry build = entry(
        "System", "Build", [](AppConfig & c) -> auto& { return c.system.Build; });
    build.read = false;
    t.push_back(build);
    // FormL and FormT keys alternate per index: FormL0, FormT0, FormL1 and so on.
    for (int i = 0; i < 8; ++i) {
        const QByteArray l = "FormL" + QByteArray::number(i);
        const QByteArray tp = "FormT" + QByteArray::number(i);
        t.push_back(entry(
            "System", l.constData(), [i](AppConfig & c) -> auto& { return c.system.FormL[i]; }));
        t.push_back(entry(
            "System", tp.constData(), [i](AppConfig & c) -> auto& { return c.system.FormT[i]; }));
    }
    t.push_back(entry(
        "System", "xyx", [](AppConfig & c) -> auto& { return c.system.xyx; }));
    t.push_back(entry(
        "System", "xyy", [](AppConfig & c) -> auto& { return c.system.xyy; }));
    t.push_back(entry(
        "System", "xyw", [](AppConfig & c) -> auto& { return c.system.xyw; }));
    t.push_back(entry(
        "System", "xyh", [](AppConfig & c) -> auto& { return c.system.xyh; }));
    t.push_back(entry(
        "System", "Waehrung", [](AppConfig & c) -> auto& { return c.system.Waehrung; }));
}

void addFiles(std::vector<ConfigEntry>& t)
{
    t.push_back(entry(
        "Web", "Speaker files", [](AppConfig & c) -> auto& { return c.web.speakerFiles; }));
    t.push_back(entry(
        "Web", "Home", [](AppConfig & c) -> auto& { return c.web.home; }));

    // Bildpfad and Gehpfad are read but never written. A value set in the file takes effect, but
    // changes made while running are not stored.
    ConfigEntry bild = entry(
        "Datenbank", "Bildpfad", [](AppConfig & c) -> auto& { return c.datenbank.Bildpfad; });
    bild.written = false;
    t.push_back(bild);
    ConfigEntry geh = entry(
        "Datenbank", "Gehpfad", [](AppConfig & c) -> auto& { return c.datenbank.Gehpfad; });
    geh.written = false;
    t.push_back(geh);
    t.push_back(entry(
        "Datenbank", "PDF Pfad", [](AppConfig & c) -> auto& { return c.datenbank.PdfPfad; }));
    t.push_back(entry(
        "Datenbank", "Datei", [](AppConfig & c) -> auto& { return c.datenbank.Datei; }));
    t.push_back(entry(
        "Datenbank", "Drucke Foto", [](AppConfig & c) -> auto& { return c.datenbank.DruckeFoto; }));
    t.push_back(entry(
        "Datenbank", "Drucke Preis", [](AppConfig & c) -> auto& { return c.datenbank.DruckePreis; }));

    t.push_back(entry(
        "BauteilDB", "Datei", [](AppConfig & c) -> auto& { return c.bauteilDB.Datei; }));
    t.push_back(entry(
        "BauteilDB", "Bildpfad", [](AppConfig & c) -> auto& { return c.bauteilDB.Bildpfad; }));

    t.push_back(entry(
        "Projekt", "Messdaten", [](AppConfig & c) -> auto& { return c.projekt.Messdaten; }));
    t.push_back(entry(
        "Projekt", "Wege", [](AppConfig & c) -> auto& { return c.projekt.Wege; }));
    // Key names count from 1 while indices count from 0, so Recent1 is Recent[0] and Recent8 is
    // Recent[7]. The enclosure and crossover lists follow the same naming.
    for (int i = 0; i < 8; ++i) {
        const QByteArray key = "Recent" + QByteArray::number(i + 1);
        t.push_back(entry(
            "Projekt", key.constData(), [i](AppConfig & c) -> auto& { return c.projekt.Recent[i]; }));
    }
    t.push_back(entry(
        "Projekt", "Pfad", [](AppConfig & c) -> auto& { return c.projekt.Pfad; }));
    t.push_back(entry(
        "Projekt", "Farbe", [](AppConfig & c) -> auto& { return c.projekt.Farbe; }));
}

void addEnclosure(std::vector<ConfigEntry>& t)
{
    const char* g = "Gehaeuseeditor";
    t.push_back(entry(
        g, "Pfad", [](AppConfig & c) -> auto& { return c.gehaeuse.Pfad; }));
    // The box sizes are number texts, so they are normalised on read. Box Holz is a plain string,
    // and its normalising is done in applyValueFallbacks.
    t.push_back(number(
        g, "Box hoch", [](AppConfig & c) -> auto& { return c.gehaeuse.boxhoch; }));
    t.push_back(number(
        g, "Box tief", [](AppConfig & c) -> auto& { return c.gehaeuse.boxtief; }));
    t.push_back(number(
        g, "Box breit", [](AppConfig & c) -> auto& { return c.gehaeuse.boxbreit; }));
    t.push_back(entry(
        g, "Box Holz", [](AppConfig & c) -> auto& { return c.gehaeuse.boxholzcm; }));
    t.push_back(entry(
        g, "Box Holztyp", [](AppConfig & c) -> auto& { return c.gehaeuse.boxholztyp; }));
    t.push_back(entry(
        g, "Farbe", [](AppConfig & c) -> auto& { return c.gehaeuse.ImageColor; }));
    for (int i = 0; i < 8; ++i) {
        const QByteArray key = "Recent" + QByteArray::number(i + 1);
        t.push_back(entry(
            g, key.constData(), [i](AppConfig & c) -> auto& { return c.gehaeuse.Recent[i]; }));
    }
    // Written with two decimals; a stored text that is no number reads as 5.
    t.push_back(floating(
        g, "Druck-Div", [](AppConfig & c) -> auto& { return c.gehaeuse.PrintFaktor; }, 2, 5.0f));
    t.push_back(entry(
        g, "3D-Intervall", [](AppConfig & c) -> auto& { return c.gehaeuse.Intervall3D; }));

    const char* v = "Volumenberechnung";
    t.push_back(number(
        v, "Geschlossen QBox", [](AppConfig & c) -> auto& { return c.volumen.q; }));
    t.push_back(number(
        v, "Geschlossen VolOffset", [](AppConfig & c) -> auto& { return c.volumen.volkorprozent; }));
    t.push_back(entry(
        v, "Geschlossen VolOffset Set", [](AppConfig & c) -> auto& { return c.volumen.volkorset; }));
    t.push_back(number(
        v, "Bassreflex Kanal rund", [](AppConfig & c) -> auto& { return c.volumen.kanalrund; }));
    t.push_back(number(
        v, "Bassreflex Kanal breit", [](AppConfig & c) -> auto& { return c.volumen.kanalbreite; }));
    t.push_back(number(
        v, "Bassreflex Kanal hoch", [](AppConfig & c) -> auto& { return c.volumen.kanalhoehe; }));
    t.push_back(number(
        v, "Rg", [](AppConfig & c) -> auto& { return c.volumen.Rg; }));
    t.push_back(entry(
        v, "Simu auto y", [](AppConfig & c) -> auto& { return c.volumen.Simu_Yauto; }));
    t.push_back(entry(
        v, "Simu port res", [](AppConfig & c) -> auto& { return c.volumen.Simu_PortRes; }));
    t.push_back(entry(
        v, "Bassreflex airspeed max", [](AppConfig & c) -> auto& { return c.volumen.iAirSpeed; }));
    t.push_back(entry(
        v, "Seite", [](AppConfig & c) -> auto& { return c.volumen.Seite; }));
    // C, CD and VF sit in this section even though they are top-level AppConfig fields.
    t.push_back(entry(
        v, "C", [](AppConfig & c) -> auto& { return c.C; }));
    // CD and VF are written in the shortest form, and unparseable stored text reads as 0.8 and
    // 0.15.
    t.push_back(floating(
        v, "CD", [](AppConfig & c) -> auto& { return c.CD; }, -1, 0.8f));
    t.push_back(floating(
        v, "VF", [](AppConfig & c) -> auto& { return c.VF; }, -1, 0.15f));
}

void addCrossoverAndEq(std::vector<ConfigEntry>& t)
{
    const char* f = "FWEditor";
    t.push_back(entry(
        f, "Pfad", [](AppConfig & c) -> auto& { return c.fwEditor.Pfad; }));
    t.push_back(entry(
        f, "Farbe", [](AppConfig & c) -> auto& { return c.fwEditor.Farbe; }));
    t.push_back(entry(
        f, "Digit0", [](AppConfig & c) -> auto& { return c.fwEditor.Digit0; }));
    t.push_back(entry(
        f, "Digit1", [](AppConfig & c) -> auto& { return c.fwEditor.Digit1; }));
    t.push_back(entry(
        f, "Digit10", [](AppConfig & c) -> auto& { return c.fwEditor.Digit10; }));
    t.push_back(entry(
        f, "Digit100", [](AppConfig & c) -> auto& { return c.fwEditor.Digit100; }));
    t.push_back(entry(
        f, "Suchtiefe", [](AppConfig & c) -> auto& { return c.fwEditor.Suchtiefe; }));
    t.push_back(entry(
        f, "Suchgenauigkeit%", [](AppConfig & c) -> auto& { return c.fwEditor.SuchgenauigkeitProzent; }));
    t.push_back(floating(
        f, "L Schwelle", [](AppConfig & c) -> auto& { return c.fwEditor.LSchwelle; }, 2, 3.3f));
    t.push_back(floating(
        f, "C Schwelle", [](AppConfig & c) -> auto& { return c.fwEditor.CSchwelle; }, 2, 15.0f));
    t.push_back(entry(
        f, "LmOhm", [](AppConfig & c) -> auto& { return c.fwEditor.LmOhm; }));
    t.push_back(entry(
        f, "Realizer Save", [](AppConfig & c) -> auto& { return c.fwEditor.RealizerSave; }));
    t.push_back(entry(
        f, "Realizer Replace", [](AppConfig & c) -> auto& { return c.fwEditor.RealizerReplace; }));
    t.push_back(entry(
        f, "Simu y auto", [](AppConfig & c) -> auto& { return c.fwEditor.SimuYAuto; }));
    for (int i = 0; i < 8; ++i) {
        const QByteArray key = "Recent" + QByteArray::number(i + 1);
        t.push_back(entry(
            f, key.constData(), [i](AppConfig & c) -> auto& { return c.fwEditor.Recent[i]; }));
    }

    // The EQ section holds only these two keys, and its entries come last in the table.
    t.push_back(entry(
        "EQ", "DCX2496 In1", [](AppConfig & c) -> auto& { return c.eq.DCX2496In1; }));
    t.push_back(entry(
        "EQ", "DCX2496 In2", [](AppConfig & c) -> auto& { return c.eq.DCX2496In2; }));
}

} // namespace

const std::vector<ConfigEntry>& configTable()
{
    // The lambda runs on the first call only. The static is initialised once, even under
    // concurrent first calls, and every later call returns the same vector.
    static const std::vector<ConfigEntry> table = [] {
        std::vector<ConfigEntry> t;
        // The key's own value comes first with an empty section, which ConfigStore maps to General
        // and dumpConfiguration shows as "/path".
        t.push_back(entry(
            "", "path", [](AppConfig & c) -> auto& { return c.path; }));
        addSystem(t);
        addFiles(t);
        addEnclosure(t);
        addCrossoverAndEq(t);
        return t;
    }();
    return table;
}

// Produces exactly what saveconfig stores. bools become 1 or 0, which matches readBool's non-zero
// test.
QString configValueText(const ConfigEntry& entry, AppConfig& config)
{
    struct Visitor {
        const ConfigEntry& e;
        QString operator()(QString* v) const { return *v; }
        QString operator()(int* v) const { return QString::number(*v); }
        QString operator()(bool* v) const { return QString::number(*v ? 1 : 0); }
        QString operator()(std::uint8_t* v) const { return QString::number(*v); }
        QString operator()(std::uint16_t* v) const { return QString::number(*v); }
        // A float entry with writeDecimals at 0 or above goes through formatFixed with that many
        // decimals, as PrintFaktor does with 2. Entries with -1 use formatShortest.
        QString operator()(float* v) const
        {
            if (e.writeDecimals >= 0)
                return formatFixed(*v, 15, e.writeDecimals);
            return formatShortest(*v);
        }
    };
    return std::visit(Visitor{entry}, entry.slot(config));
}
