/*
 * Computes the net air volume of an enclosure chamber and changes it on request. The editor's text
 * fields are first read into the document by takeEditorFields. Each volume is then taken from the
 * document's box sizes and slots 1..ElementCount: chamberAt finds the limiters that bound a
 * height, midrangeBetween sums the sub-enclosures inside them, and CalcVolumen combines the two.
 * changeVolume asks the user through UserDialogs and then either moves the selected limiter or
 * rewrites one size field, takes the fields back into the document and recentres every object.
 */
#include "enclosure/enclosure_volume.h"

#include "enclosure/enclosure_editor_texts.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <cmath>

namespace {

using namespace EnclosureObjectType;

// Round of the drawing: halves to even.
double roundEven(double value)
{
    return std::nearbyint(value);
}

QString fixed(double value, int decimals)
{
    return formatFixed(value, 15, decimals);
}

// The chamber that holds height y: the nearest limiters above and below it. Without a limiter on
// a side the chamber reaches the inner panel, written as a pseudo limiter of thickness 2t at the
// outer edge, so that its inner face is t from it.
struct Chamber {
    bool anyLimiter = false;
    double y1 = 0, a1 = 0; // limiter above: position and board thickness
    double y2 = 0, a2 = 0; // limiter below
    double top() const { return y1 + a1 / 2; }
    double bottom() const { return y2 - a2 / 2; }
};

// Heights count from the top. "above" is the limiter with the greatest yp not greater than y, and
// "below" the one with the smallest yp not less than y, so a limiter exactly at y is both. The
// defaults give top() = 0 + 2t/2 = t and bottom() = BoxHeight − t, the inner faces of the top and
// bottom panels.
Chamber chamberAt(const EnclosureDocument& d, double y)
{
    const double t = d.BoxPanelThickness;
    Chamber c{false, 0, 2 * t, d.BoxHeight, 2 * t};
    const Grafiktyp* above = nullptr;
    const Grafiktyp* below = nullptr;
    for (int i = 1; i <= d.ElementCount; ++i) {
        const Grafiktyp& g = d.slot(i);
        if (g.Typ != VolumeLimiter)
            continue;
        // Any limiter in the box sets this, even one that does not bound this chamber, so
        // CalcVolumen uses the limiter formula whenever the box holds limiters.
        c.anyLimiter = true;
        if (g.yp <= y && (!above || g.yp > above->yp))
            above = &g;
        if (g.yp >= y && (!below || g.yp < below->yp))
            below = &g;
    }
    if (above) {
        c.y1 = above->yp;
        c.a1 = above->A;
    }
    if (below) {
        c.y2 = below->yp;
        c.a2 = below->A;
    }
    return c;
}

// The midrange sub-enclosures strictly between y1 and y2 take their air and their panels.
double midrangeBetween(const EnclosureDocument& d, double y1, double y2)
{
    double sum = 0;
    for (int i = 1; i <= d.ElementCount; ++i) {
        const Grafiktyp& g = d.slot(i);
        // The strict comparisons leave out a sub-enclosure whose yp lies exactly on a bound.
        if (g.Typ == MidrangeVolume && y1 < g.yp && g.yp < y2)
            sum += midrangeDisplacement(g);
    }
    return sum;
}

bool innerSizesPositive(const EnclosureDocument& d, UserDialogs& dialogs)
{
    const double t2 = 2.0 * d.BoxPanelThickness;
    // The check reads the document values, not the fields, so the fields must have been taken
    // first.
    if (d.BoxWidth - t2 <= 0 || d.BoxHeight - t2 <= 0 || d.BoxDepth - t2 <= 0) {
        dialogs.showErrorBox(QStringLiteral("Size W,H or D <0!"));
        return false;
    }
    return true;
}

// The outer dimension the user chose to change, read from the answer's first letter.
std::optional<QChar> askDimension(UserDialogs& dialogs)
{
    for (;;) {
        const auto answer =
            dialogs.inputBox(GetText(texts::VolumeChangeCaption), GetText(texts::PressWDH), QString());
        // A cancelled dialog reads as empty and ends the question. Any other answer not starting
        // with W, D or H asks again; for example " d " becomes "D".
        const QString text = answer.value_or(QString()).trimmed().toUpper();
        if (text.isEmpty())
            return std::nullopt;
        const QChar letter = text.at(0);
        if (letter == QLatin1Char('W') || letter == QLatin1Char('D') || letter == QLatin1Char('H'))
            return letter;
    }
}

// Moves the current limiter by the height that adds (Vn − V) litres to the chamber.
bool moveLimiter(EnclosureDocument& d, Grafiktyp& limiter, const Chamber& chamber, double v, double vn,
                 UserDialogs& dialogs)
{
    // Litres·1000 gives cm³, and dividing by the inner cross-section in cm² gives the height
    // change in cm. Example: 2 l more in a 40×30 cm section gives 2000/1200 ≈ 1.67 cm.
    const double delta = (vn - v) * 1000.0 / innerCrossSection(d);
    // The limiter above moves up (smaller yp) and the one below moves down, so the chamber grows
    // when Vn > V and shrinks otherwise. Exact equality holds because the chamber's positions were
    // copied from these same yp values.
    if (limiter.yp == chamber.y1)
        limiter.yp = static_cast<float>(limiter.yp - delta);
    else if (limiter.yp == chamber.y2)
        limiter.yp = static_cast<float>(limiter.yp + delta);
    else {
        // The selected limiter bounds another chamber; moving nothing without a word would look
        // like success.
        dialogs.showErrorBox(GetText(texts::NoVolumeLimiterSelected));
        return false;
    }
    d.EnclosureModified = true;
    return true;
}

// The outer size that gives the new volume with the other two inner sizes kept.
void resizeBox(EnclosureDocument& d, EnclosureEditorFields& fields, QChar which, double vn)
{
    const double t = d.BoxPanelThickness;
    const double wi = d.BoxWidth - 2 * t, hi = d.BoxHeight - 2 * t, di = d.BoxDepth - 2 * t;
    // Solves Vn·1000 = new inner size × the other two inner sizes, then adds both panels back.
    // Example: Vn 30 l, hi 50, di 30, t 1.8 gives 30000/1500 = 20, plus 3.6, written as "23.6".
    if (which == QLatin1Char('W'))
        fields.Edit1Breit = fixed(vn * 1000.0 / (hi * di) + 2 * t, 1);
    else if (which == QLatin1Char('D'))
        fields.Edit1Tief = fixed(vn * 1000.0 / (wi * hi) + 2 * t, 1);
    else
        fields.Edit1Hoch = fixed(vn * 1000.0 / (wi * di) + 2 * t, 1);
    // The new text goes into the document before centring, so centerObjects works from the new
    // width.
    redrawDocumentValues(fields, d);
    centerObjects(d);
}

} // namespace

EnclosureEditorFields fieldsFromDocument(const EnclosureDocument& document)
{
    EnclosureEditorFields f;
    f.Edit1Hoch = fixed(document.BoxHeight, 1);
    f.Edit1Breit = fixed(document.BoxWidth, 1);
    f.Edit1Tief = fixed(document.BoxDepth, 1);
    f.editholzcm = fixed(document.BoxPanelThickness, 1);
    f.Labelholztyp = document.BoxMaterial;
    return f;
}

bool takeEditorFields(const EnclosureEditorFields& fields, EnclosureDocument& document)
{
    // Each field is read and stored on its own, so one unreadable field still lets the others
    // update.
    const auto height = readNumber(fields.Edit1Hoch, 0);
    const auto width = readNumber(fields.Edit1Breit, 0);
    const auto depth = readNumber(fields.Edit1Tief, 0);
    const auto thickness = readNumber(fields.editholzcm, 2);
    if (height)
        document.BoxHeight = static_cast<float>(*height);
    if (width)
        document.BoxWidth = static_cast<float>(*width);
    if (depth)
        document.BoxDepth = static_cast<float>(*depth);
    if (thickness)
        document.BoxPanelThickness = static_cast<float>(*thickness);
    return height && width && depth && thickness;
}

bool redrawDocumentValues(const EnclosureEditorFields& fields, EnclosureDocument& document)
{
    const bool read = takeEditorFields(fields, document);
    // Midrange depths are recomputed from the values just read, after every read.
    updateMidrangeDepths(document);
    return read;
}

double innerCrossSection(const EnclosureDocument& d)
{
    const double t = d.BoxPanelThickness;
    return (d.BoxDepth - 2 * t) * (d.BoxWidth - 2 * t);
}

double grossInnerVolume(const EnclosureDocument& d)
{
    const double t = d.BoxPanelThickness;
    return (d.BoxHeight - 2 * t) * (d.BoxWidth - 2 * t) * (d.BoxDepth - 2 * t) / 1000.0;
}

int panelRightPixel(const EnclosureDocument& d)
{
    return static_cast<int>(roundEven(double(d.BoxWidth) * d.DrawScale + kEnclosureDrawMargin));
}

int panelBottomPixel(const EnclosureDocument& d)
{
    return static_cast<int>(roundEven(double(d.BoxHeight) * d.DrawScale + kEnclosureDrawMargin));
}

double midrangeDisplacement(const Grafiktyp& g)
{
    const double a = g.A, c = g.C, d = g.D;
    // The panel term is in cm³; dividing by 1000 gives litres, which are added to the air volume
    // B.
    return g.B + (2 * a * c * d + 2 * (a + d) * c * d + (a + d) * (c + d) * d) / 1000.0;
}

float midrangeDepth(float sideA, float volumeB)
{
    if (sideA <= 0)
        return 0;
    // Example: A 10 cm, B 2 l gives 2000/100 = 20 cm.
    return static_cast<float>(roundEven(double(volumeB) * 1000.0 / (double(sideA) * sideA)));
}

void updateMidrangeDepths(EnclosureDocument& document)
{
    for (int i = 1; i <= document.ElementCount; ++i) {
        Grafiktyp& g = document.slot(i);
        if (g.Typ == MidrangeVolume)
            g.C = midrangeDepth(g.A, g.B);
    }
}

std::optional<double> CalcVolumen(const EnclosureDocument& document, double y, UserDialogs& dialogs)
{
    const Chamber c = chamberAt(document, y);
    const double s = midrangeBetween(document, c.y1, c.y2);
    if (!innerSizesPositive(document, dialogs))
        return std::nullopt;
    // The distance between the inner faces, times the cross-section, divided by 1000 gives litres;
    // abs keeps the height non-negative whichever face is lower.
    if (c.anyLimiter)
        return std::abs(c.bottom() - c.top()) * innerCrossSection(document) / 1000.0 - s;
    return grossInnerVolume(document) - s;
}

std::optional<double> wholeBoxVolume(const EnclosureDocument& document, UserDialogs& dialogs)
{
    // With strict bounds, a sub-enclosure at exactly 0 or BoxHeight is not subtracted.
    const double s = midrangeBetween(document, 0, document.BoxHeight);
    if (!innerSizesPositive(document, dialogs))
        return std::nullopt;
    return grossInnerVolume(document) - s;
}

bool changeVolume(EnclosureDocument& document, EnclosureEditorFields& fields, double y, UserDialogs& dialogs)
{
    // CalcVolumen has already shown its error, so nullopt just ends the dialog.
    const auto v = CalcVolumen(document, y, dialogs);
    if (!v)
        return false;
    if (!dialogs.askYesNo(GetText(texts::VolumeInLitres) + fixed(*v, 1) + QStringLiteral("?\n") +
                          GetText(texts::ChangeTheVolume)))
        return false;
    // The document is marked changed as soon as the user agrees, before any later dialog can be
    // cancelled.
    document.EnclosureModified = true;

    const Chamber chamber = chamberAt(document, y);
    const int current = document.CurrentElement;
    Grafiktyp* limiter = nullptr;
    // Only a current element that is a volume limiter is used. Whether it bounds this chamber is
    // checked in moveLimiter.
    if (current >= 1 && current <= EnclosureDocument::slotCount &&
        document.slot(current).Typ == VolumeLimiter)
        limiter = &document.slot(current);
    std::optional<QChar> dimension;
    if (!limiter) {
        // While the box holds limiters, resizing the box is not offered; a limiter has to be
        // selected.
        if (chamber.anyLimiter) {
            dialogs.showErrorBox(GetText(texts::NoVolumeLimiterSelected));
            return false;
        }
        dimension = askDimension(dialogs);
        if (!dimension)
            return false;
    }

    const auto answer =
        dialogs.inputBox(QStringLiteral("New Volume"), QStringLiteral("Input in Ltr."), fixed(*v, 1));
    if (!answer)
        return false;
    const auto vn = readNumber(*answer, 1);
    // A chamber of no or negative volume cannot be built; the sizes it would give are nonsense.
    if (!vn || *vn <= 0) {
        dialogs.showErrorBox(GetText(texts::WrongInput));
        return false;
    }
    if (limiter)
        return moveLimiter(document, *limiter, chamber, *v, *vn, dialogs);
    resizeBox(document, fields, *dimension, *vn);
    return true;
}

void centerObjects(EnclosureDocument& document)
{
    // A non-positive DrawScale falls back to 1 so that the division below never divides by zero.
    const int scale = document.DrawScale > 0 ? document.DrawScale : 1;
    // Example: BoxWidth 40, DrawScale 5 gives right = Round(200 + 18) = 218, halfWidth = (218 −
    // 18)/2 = 100, and middle = 100/5 = 20 cm.
    const int halfWidth = (panelRightPixel(document) - kEnclosureDrawMargin) / 2;
    const float middle = static_cast<float>(double(halfWidth) / scale);
    for (int i = 1; i <= document.ElementCount; ++i)
        document.slot(i).xp = middle;
    document.EnclosureModified = true;
}
