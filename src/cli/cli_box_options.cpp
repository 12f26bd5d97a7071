/*
 * Maps the driver options shared by every box command onto the calculator's text fields, and
 * parses the vented box's port description. Each table entry pairs an option name with a member
 * pointer, so fillBoxFields can fill from any such table; the simulate command also passes it its
 * own radiator table. fillPort sets the port shape index and that shape's size fields together.
 */
#include "cli/cli_box_options.h"

namespace {

// Each option name is written without its dashes; for example "fs" fills Editfms.
const BoxTextOption kDriverOptions[] = {
    {"fs", &EnclosureCalculatorFields::Editfms},    {"qts", &EnclosureCalculatorFields::Editqts},
    {"qes", &EnclosureCalculatorFields::Editqes},   {"qms", &EnclosureCalculatorFields::Editqms},
    {"vas", &EnclosureCalculatorFields::EditVas},   {"re", &EnclosureCalculatorFields::Editre},
    {"le", &EnclosureCalculatorFields::Editle},     {"sd", &EnclosureCalculatorFields::Editsd},
    {"xmax", &EnclosureCalculatorFields::editXmax}, {"power", &EnclosureCalculatorFields::EditPower},
};

} // namespace

std::span<const BoxTextOption> boxDriverOptions()
{
    return kDriverOptions;
}

void fillBoxFields(const CliContext& cli, EnclosureCalculatorFields& fields,
                   std::span<const BoxTextOption> options)
{
    // Every listed field is assigned, so an option that was not given leaves its field empty
    // rather than keeping an earlier value.
    for (const BoxTextOption& o : options)
        fields.*(o.field) = cli.option(QString::fromLatin1(o.name));
}

bool fillPort(const QString& port, EnclosureCalculatorFields& fields)
{
    // Without a colon, colon is -1: left(-1) and mid(0) both return the whole text, and the check
    // below rejects it.
    const qsizetype colon = port.indexOf(QLatin1Char(':'));
    const QString shape = port.left(colon).trimmed().toLower();
    const QString size = port.mid(colon + 1).trimmed();
    if (colon < 0 || size.isEmpty())
        return false;
    // The shape is trimmed and lowercased, so " Round : 12" gives shape "round", size "12" and
    // ComboBoxKanal 0.
    if (shape == QLatin1String("round")) {
        fields.ComboBoxKanal = 0;
        fields.editdurchmesser = size;
        return true;
    }
    if (shape == QLatin1String("area")) {
        fields.ComboBoxKanal = 2;
        fields.Editbassreflexkanal = size;
        return true;
    }
    // The separator matches "x" or "X", so "square:10X20" gives height "10" and width "20", while
    // "10x20x30" has three parts and is rejected.
    const QStringList sides = size.split(QLatin1Char('x'), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    if (shape != QLatin1String("square") || sides.size() != 2)
        return false;
    fields.ComboBoxKanal = 1;
    fields.EditHoehe = sides[0].trimmed();
    fields.EditBreite = sides[1].trimmed();
    return true;
}
