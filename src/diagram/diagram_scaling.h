#pragma once

#include <QString>

#include <optional>

class DiagramModel;
class UserDialogs;

// Automatic scaling, zooms and the axis controls of the diagram window. Each operation changes
// the axis records and repaints (DiagramModel::redraw).

// y autoscale: the axis of the current channel takes the range of every visible channel of at
// least two points (on either axis). Nothing happens when the current channel is empty or has
// no axis, nor when no channel takes part.
void yautostart(DiagramModel& diagram);
// x zoom to the data of the current channel, first to last x; on a logarithmic axis with the
// decades chosen to fit. Nothing happens for an empty channel.
void xAchseAufMax(DiagramModel& diagram);
// "100%": yautostart then xAchseAufMax.
void autoClick(DiagramModel& diagram);
// "Zoom": to the two placed cursors; x cursors zoom the x axis, y cursors the y1 axis. Without two
// placed cursors the error box "Set first Cursor 1 & 2"; with the cursor off only a repaint.
// The cursor positions are taken as the read-outs show them (GetDigit decimals).
void pgmaxClick(DiagramModel& diagram, UserDialogs& dialogs);

// Connects the diagram's hooks: onAutoScale runs autoClick, onZoomToMax runs pgmaxClick with its
// messages through `dialogs`, which must live as long as the diagram.
void installDiagramMathematics(DiagramModel& diagram, UserDialogs& dialogs);

// The x axis fields: minimum, maximum (only read on a linear axis), the Log toggle and the
// decades. Nothing happens when the minimum field is empty, or the maximum field on a linear
// axis; a text that is not a whole number leaves the axis unchanged. False when nothing changed.
bool applyXAxisFields(DiagramModel& diagram, const QString& minText, const QString& maxText, bool logarithmic,
                      int decades);
// The default x button: 20 to 20000 Hz, logarithmic, 3 decades.
void defaultXAxis(DiagramModel& diagram);
// "x+"/"x-": a logarithmic axis doubles or halves its minimum (back to 20 .. 20000 beyond 80 kHz,
// and never below 15 Hz); a linear one moves by a tenth of its span and not below 0. Gives the
// rounded new minimum and maximum for the fields.
struct XAxisFieldTexts {
    QString min;
    QString max;
};
XAxisFieldTexts stepXAxis(DiagramModel& diagram, bool up);
// "y+"/"y-": the current channel's axis moves by 5.
void stepYAxis(DiagramModel& diagram, bool up);
// Leaving the y maximum (minimum) field: the whole number goes into the current channel's axis,
// and the other end keeps a distance of at least 10. Gives the new text of the other field when it
// had to move; nullopt otherwise (also when the text is not a whole number, which changes nothing).
std::optional<QString> leaveYMaximumField(DiagramModel& diagram, const QString& text);
std::optional<QString> leaveYMinimumField(DiagramModel& diagram, const QString& text);
// "y1/y2": moves the current channel to the other axis; moving to y2 switches its labels on.
void switchYAxis(DiagramModel& diagram);
