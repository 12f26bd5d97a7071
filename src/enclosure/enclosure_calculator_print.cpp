/*
 * Prints one page of the enclosure calculator. The job is started and the legend printed first,
 * and a failure there ends the function with an error box. Then come a caption and the driver
 * line, and two text columns drawn side by side: the T-S parameters on the left, the inputs and
 * results of the current box page on the right. Below the taller column, every page except the
 * transmission line adds the simulation picture, scaled to fit the remaining height. PrintLines
 * gathers each column's lines, and printBlock draws them and returns the y below the last one.
 */
#include "enclosure/enclosure_calculator_print.h"

#include "enclosure/enclosure_calculator_window_texts.h"
#include "enclosure/enclosure_sim_texts.h"
#include "enclosure/enclosure_texts.h"
#include "print/page_legend.h"
#include "print/print_canvas.h"
#include "print/print_jobs.h"
#include "shell/user_dialogs.h"

#include <algorithm>

namespace {

// The lines of the printed page, a block at a time.
struct PrintLines {
    QStringList lines;
    // A leading '#' is the only heading marker printBlock looks for; it strips that character and
    // prints the rest in bold Arial.
    void head(const QString& text) { lines << QStringLiteral("#") + text; }
    void add(const QString& text) { lines << text; }
};

// Maps the port combo index to its caption: 1 gives square, 2 gives area, and any other value, 0
// included, gives round. It uses the same indices that the vented block tests.
QString shapeName(int shape)
{
    switch (shape) {
    case 1:
        return GetText(texts::CalcSquare);
    case 2:
        return GetText(texts::CalcArea);
    default:
        return GetText(texts::CalcRound);
    }
}

} // namespace

bool printCalculatorPage(PrintJobs& jobs, const Seitenparameter& page, const EnclosureCalculatorState& state,
                         BoxPage current, const QImage& diagram, const QString& author, UserDialogs& dialogs)
{
    const EnclosureCalculatorFields& f = state.fields;
    TLegendeText legend;
    legend.Seitenname = GetText(texts::CalculatorCaption);
    legend.Info = GetText(texts::SimuDriver) + QStringLiteral(": ") + f.Editlsp;
    legend.Name = author;
    // When starting the job or printing the legend fails, only the error box is shown and false is
    // returned; nothing is drawn and endJob is not reached.
    if (!jobs.startJob(legend.Info) || !PrintPageLegend(jobs.canvas(), legend, page)) {
        dialogs.showErrorBox(QStringLiteral("Error: Check printer"));
        return false;
    }
    PrintCanvas& canvas = jobs.canvas();
    const QString courier = QStringLiteral("Courier New");
    const QString arial = QStringLiteral("Arial");
    // The text starts 10 units right of the page's left edge. The y steps of 9 and 8 below leave
    // room for the size-6 caption and the size-4 driver line.
    const int x = page.xstart + 10;
    int y = page.ystart + 8;
    canvas.PrintText(x, y, 6, PrintCanvas::Bold, arial, GetText(texts::CalculatorCaption));
    y += 9;
    canvas.PrintText(x, y, 4, PrintCanvas::Bold, arial,
                     GetText(texts::SimuDriver) + QStringLiteral(": ") + f.Editlsp);
    y += 8;

    PrintLines ts;
    ts.head(QStringLiteral("T-S parameter"));
    ts.add(QStringLiteral("VAS=") + f.EditVas + QStringLiteral(" Liter"));
    ts.add(QStringLiteral("fs =") + f.Editfms + QStringLiteral(" Hz"));
    ts.add(QStringLiteral("Qms=") + f.Editqms);
    ts.add(QStringLiteral("Qes=") + f.Editqes);
    ts.add(QStringLiteral("Qts=") + f.Editqts);
    // Rg and Re appear only when the Qts correction box is checked; otherwise the line ends in "
    // No".
    ts.add(QStringLiteral("Qts correction: ") +
           (f.CheckBoxQtsKorrektur ? QStringLiteral(" Yes, (Rg=") + f.EditRl + QStringLiteral(" Ohm / Re=") +
                                         f.Editre + QStringLiteral(" Ohm)")
                                   : QStringLiteral(" No")));
    ts.add(QStringLiteral("Qts note: ") + f.Memoqtsinfo);
    ts.add(QStringLiteral("maxSPL =") + f.EditmaxSPL + QStringLiteral("dB (Power)"));
    ts.add(QStringLiteral("Xmax   =") + f.editXmax + QStringLiteral("mm"));
    ts.add(QStringLiteral("Sd     =") + f.Editsd + QStringLiteral("cm2"));
    ts.add(QStringLiteral("Power  =") + f.EditPower + QStringLiteral("W"));
    ts.add(QStringLiteral("Re     =") + f.Editre + QStringLiteral("Ohm"));
    ts.add(QStringLiteral("Le     =") + f.Editle + QStringLiteral("mH"));

    PrintLines box;
    switch (current) {
    case BoxPage::Sealed: {
        box.head(QStringLiteral("Enclosure type: Sealed"));
        box.head(QStringLiteral("Parameter"));
        const QString modes[3] = {QStringLiteral("Q total"), QStringLiteral("Vn"), QStringLiteral("fr")};
        // The mode index is clamped into 0..2 before it is used as an array index, so 5 prints
        // "fr" and -1 prints "Q total".
        box.add(QStringLiteral("Based on: ") + modes[std::clamp(f.VorgabeGeschlossen, 0, 2)]);
        box.add(QStringLiteral("Damping: ") + (f.CheckBoxDaempfung
                                                   ? f.EditGeschlossenDaempfung + QStringLiteral("%")
                                                   : QStringLiteral("-")));
        box.head(QStringLiteral("Results"));
        box.add(QStringLiteral("Q total=") + f.EditQ);
        box.add(QStringLiteral("Vol. with damping=") + f.EditVolGeschlossen + QStringLiteral(" Liter"));
        box.add(QStringLiteral("Vn     =") + f.Editvolnettogeschlossen + QStringLiteral(" Liter"));
        box.add(QStringLiteral("fr     =") + f.Editfrgeschlossen + QStringLiteral(" Hz"));
        break;
    }
    case BoxPage::Vented:
        box.head(QStringLiteral("Enclosure type: Vented"));
        box.head(QStringLiteral("Parameter"));
        box.add(QStringLiteral("Port: ") + shapeName(f.ComboBoxKanal));
        // A round port (0) prints its diameter and a square port (1) prints height x width; the
        // area choice (2) prints neither, and the area line below appears for every shape.
        if (f.ComboBoxKanal == 0)
            box.add(QStringLiteral("d    =") + f.editdurchmesser + QStringLiteral(" cm"));
        else if (f.ComboBoxKanal == 1)
            box.add(QStringLiteral("HxW  =") + f.EditHoehe + QStringLiteral("x") + f.EditBreite +
                    QStringLiteral(" cm"));
        box.add(QStringLiteral("Area =") + f.Editbassreflexkanal + QStringLiteral(" cm2"));
        box.head(QStringLiteral("Results"));
        box.add(QStringLiteral("Volume=") + f.EditBassreflexVolumen + QStringLiteral(" Liter"));
        box.add(QStringLiteral("fb   =") + f.EditBassreflexfb + QStringLiteral(" Hz"));
        box.add(QStringLiteral("fu   =") + f.Editbassreflexf3 + QStringLiteral(" Hz"));
        box.add(QStringLiteral("Port length=") + f.LabelBassreflexKanallaenge);
        // The ripple line is left out when its label text is empty, so the vented block can be one
        // line shorter.
        if (!f.LabelBassreflexRibble.isEmpty())
            box.add(QStringLiteral("Ripple=") + f.LabelBassreflexRibble);
        box.add(f.acSimuPortResonanz ? QStringLiteral("Simulation with port resonance")
                                     : QStringLiteral("Simulation without port resonance"));
        break;
    case BoxPage::Radiator:
        box.head(QStringLiteral("Enclosure type: Radiator"));
        box.head(QStringLiteral("Parameter"));
        box.add(QStringLiteral("Radiator: ") + f.stpassiv);
        box.add(QStringLiteral("fsp  =") + f.edfsp + QStringLiteral(" Hz"));
        box.add(QStringLiteral("Mmp  =") + f.edmmp + QStringLiteral(" g"));
        box.add(QStringLiteral("Qmp  =") + f.edqmp);
        box.add(QStringLiteral("Sdp  =") + f.edsdp + QStringLiteral(" cm2"));
        box.add(QStringLiteral("Xpmax=") + f.edXpmax + QStringLiteral(" mm"));
        box.head(QStringLiteral("Results"));
        box.add(QStringLiteral("Volume=") + f.edpassivvol + QStringLiteral(" Liter"));
        break;
    case BoxPage::TransmissionLine:
        box.head(QStringLiteral("Enclosure type: Transmission-Line"));
        box.head(QStringLiteral("Parameter"));
        box.add(QStringLiteral("Driver width=") + f.Editwandlerbreite + QStringLiteral(" mm"));
        box.add(QStringLiteral("Panel=") + f.ComboBoxholz + QStringLiteral(" mm"));
        box.add(QStringLiteral("Width outside=") + f.EditTransGehBreit + QStringLiteral(" cm"));
        box.add(QStringLiteral("RF=") + f.Editrf + QStringLiteral(", vortex=") + f.Editvf +
                QStringLiteral(" m"));
        box.add(QStringLiteral("fs line=") + f.Editfs + QStringLiteral(" Hz"));
        box.head(QStringLiteral("Results"));
        // The four transmission-line result labels already carry their own wording and are printed
        // as they stand, with no prefix.
        for (const QString* line : {&f.flaecheanfang, &f.flaecheende, &f.kanaltiefeanfang, &f.kanaltiefeende})
            box.add(*line);
        box.add(QStringLiteral("Min. depth=") + f.Labeltranstiefebox);
        box.add(QStringLiteral("Line length=") + f.Linelang);
        break;
    }

    // A heading gets 2 extra units above it and every line advances 5. For example, a heading and
    // two lines starting at top 100 print at 102, 107 and 112, and the lambda returns 117.
    auto printBlock = [&](const PrintLines& block, int left, int top) {
        int line = top;
        for (const QString& text : block.lines) {
            if (text.startsWith(QLatin1Char('#'))) {
                line += 2;
                canvas.PrintText(left, line, 4, PrintCanvas::Bold, arial, text.mid(1));
            } else {
                canvas.PrintText(left, line, 3, PrintCanvas::Normal, courier, text);
            }
            line += 5;
        }
        return line;
    };
    const int left = printBlock(ts, x, y);
    // The right column starts half the printable width (xende - 20) to the right of x, and both
    // columns start at the same y.
    const int right = printBlock(box, x + (page.xende - 20) / 2, y);
    // The picture starts 6 units below whichever column ends lower.
    y = std::max(left, right) + 6;
    bool printed = true;
    // The transmission line prints no diagram, so printed stays true and only endJob follows.
    if (current != BoxPage::TransmissionLine) {
        canvas.PrintText(x, y, 4, PrintCanvas::Bold, arial, QStringLiteral("Simulation"));
        y += 7;
        const QImage& picture = diagram;
        const int width = page.xende - 20;
        // The height keeps the picture's aspect at full width, e.g. width 170 and an 800x400
        // picture give 85; with no picture a height of 120 is assumed.
        int height = picture.isNull() ? 120 : qRound(double(width) * picture.height() / picture.width());
        const int room = page.yende - 25 - y;
        int w = width;
        // When the picture would reach past yende - 25, the height is cut to the space left and
        // the width shrinks by the same ratio. For example, room 60 with an 800x400 picture gives
        // w = 120; with no picture the width stays the same.
        if (height > room) {
            height = room;
            w = picture.isNull() ? width : qRound(double(height) * picture.width() / picture.height());
        }
        // The result of PrintBitmap becomes the function's return value.
        printed = canvas.PrintBitmap(x, y, height, picture, w, dialogs);
    }
    // endJob runs whether or not the picture printed, once the job has started.
    jobs.endJob();
    return printed;
}
