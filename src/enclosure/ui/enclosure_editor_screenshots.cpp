/*
 * Fills the enclosure editor with a fixed two-way sample cabinet and saves three captures of the
 * window: the plain drawing, the drawing with dimensions and the bill of material. The sample is
 * drawn as one snapshot edit. After the captures the undo history is emptied and marked clean, so
 * the sample never counts as unsaved work.
 */
#include "enclosure/ui/enclosure_editor_screenshots.h"

#include "enclosure/ui/enclosure_editor_window.h"

#include <QApplication>
#include <QComboBox>

namespace {

void settle()
{
    // Five rounds of event processing let pending resize and paint events run before the window is
    // grabbed.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Starts from the type's default object, so any field not set here keeps that type's default.
Grafiktyp object(std::uint8_t typ, float xp, float yp, float a, float b, float c, float d = 0)
{
    Grafiktyp g = defaultEnclosureObject(typ);
    g.xp = xp;
    g.yp = yp;
    g.A = a;
    g.B = b;
    g.C = c;
    g.D = d;
    return g;
}

} // namespace

void drawSampleTwoWayCabinet(EnclosureEditorWindow& editor)
{
    editor.beginSnapshotEdit(QStringLiteral("Two-way cabinet"));
    EnclosureEditorFields& fields = editor.editorFields();
    fields.Edit1Hoch = QStringLiteral("60");
    fields.Edit1Breit = QStringLiteral("26");
    fields.Edit1Tief = QStringLiteral("32");
    fields.rearPressed = false;
    EnclosureDocument& d = editor.document();
    // Every slot is emptied first, so only slots 1 to 4 hold objects.
    for (int i = 1; i <= EnclosureDocument::slotCount; ++i)
        d.slot(i) = Grafiktyp{};
    const QString material = d.BoxMaterial;
    d.slot(1) = object(EnclosureObjectType::TweeterRound, 13, 11, 7.4f, 10.4f, 3.5f);
    d.slot(1).DBTag = QStringLiteral("Example tweeter 25");
    d.slot(2) = object(EnclosureObjectType::ConeRound, 13, 30, 18.5f, 21.5f, 9.0f);
    d.slot(2).DBTag = QStringLiteral("Example woofer 8");
    d.slot(3) = object(EnclosureObjectType::BassReflexPort, 13, 49, 7.5f, 9.5f, 18.0f);
    // The limiter's A is the box's panel thickness and its DBTag is the box material.
    d.slot(4) = object(EnclosureObjectType::VolumeLimiter, 13, 19, d.BoxPanelThickness, 0, 0);
    d.slot(4).DBTag = material;
    // ElementCount matches the four filled slots, and CurrentElement 2 selects the woofer.
    d.ElementCount = 4;
    d.CurrentElement = 2;
    editor.redrawFromFields();
    editor.endSnapshotEdit();
}

QStringList takeEnclosureEditorScreenshots(EnclosureEditorWindow& editor, const QString& folder,
                                           const QString& suffix)
{
    QStringList written;
    editor.resize(900, 680);
    bringWindowUp(&editor, true);
    settle();
    editor.acNewExecute();
    drawSampleTwoWayCabinet(editor);
    editor.show2D();
    settle();
    // A file joins the returned list only when its save succeeded.
    const QString drawing = folder + QStringLiteral("/enclosure_editor") + suffix + QStringLiteral(".png");
    if (editor.grab().save(drawing, "PNG"))
        written << drawing;
    editor.toggleDimensions();
    settle();
    const QString dimensions = folder + QStringLiteral("/enclosure_editor_dim") + suffix + QStringLiteral(".png");
    if (editor.grab().save(dimensions, "PNG"))
        written << dimensions;
    editor.toggleBom();
    settle();
    const QString bom = folder + QStringLiteral("/enclosure_editor_bom") + suffix + QStringLiteral(".png");
    if (editor.grab().save(bom, "PNG"))
        written << bom;
    editor.show2D();
    // The picture's cabinet is not the user's work: nothing is left to save.
    editor.undoStack().clear();
    editor.undoStack().setClean();
    return written;
}
