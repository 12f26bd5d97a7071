#include "enclosure/enclosure_3d_model.h"

#include "enclosure/enclosure_document.h"
#include "shell/user_dialogs.h"

#include <algorithm>

namespace {

// Adds the shape of one object; returns the lines the store refused.
int addObject(LineStore3D& store, const Grafiktyp& g, const EnclosureDocument& d)
{
    const double boxHeight = d.BoxHeight;
    namespace T = EnclosureObjectType;
    const double xp = g.xp, yp = g.yp, A = g.A, B = g.B, E = g.E;
    switch (g.Typ) {
    case T::TweeterRound:
    case T::ConeRound:
    case T::TweeterSquare:
    case T::CutoutRound:
    case T::BassReflexPort:
        return Ring(store, xp, boxHeight - yp, A, 0);
    case T::TweeterSquare2:
        return RectXY(store, LineStyle3D::DashDot, A, E, 0, xp - A / 2, boxHeight - yp - E / 2);
    case T::VolumeLimiter:
        return RectXZ(store, d.BoxWidth, d.BoxDepth, boxHeight - yp);
    case T::MidrangeVolume: {
        if (A <= 0)
            return 0; // no chamber to show, and its depth would divide by zero
        // The chamber's own depth unrounded, plus the front panel it is mounted behind.
        const double depth = B * 1000 / (A * A) + d.BoxPanelThickness;
        const double left = xp - A / 2, bottom = boxHeight - yp - A;
        return RectXY(store, LineStyle3D::Solid, A, A, depth, left, bottom) +
               RectXY(store, LineStyle3D::Solid, A, A, 0, left, bottom) +
               RectYZ(store, depth, A, left, 0, bottom) + RectYZ(store, depth, A, xp + A / 2, 0, bottom);
    }
    default:
        return 0; // empty slots and the rectangular cutout have no 3D shape
    }
}

} // namespace

void addEnclosureModel(LineStore3D& store, const EnclosureDocument& document, UserDialogs& dialogs)
{
    const double W = document.BoxWidth, H = document.BoxHeight, D = document.BoxDepth;
    int refused = BoxEdges(store, W, H, D);
    const int count = std::min<int>(document.ElementCount, EnclosureDocument::slotCount);
    for (int i = 1; i <= count; ++i)
        refused += addObject(store, document.slot(i), document);
    // One box for a full store, not one per refused line: a crowded drawing would otherwise
    // ask the user to click away hundreds of identical boxes.
    if (refused > 0)
        dialogs.showErrorBox(QString::fromLatin1(kLineStoreFullMessage));
}

std::vector<PaintStroke3D> View3D(LineStore3D& store, const EnclosureDocument& document, int pictureWidth,
                                  int pictureHeight, UserDialogs& dialogs)
{
    store.Reset3D(pictureWidth, pictureHeight);
    addEnclosureModel(store, document, dialogs);
    store.MoveLines(0, 20 - store.centreY(), 0);
    return store.DrawLines();
}
