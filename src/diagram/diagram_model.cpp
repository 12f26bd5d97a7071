/*
 * Builds and edits the shared diagram state. Init gives the six user channels, the reference lines
 * and the axes their starting values. The channel commands check the current channel (xykanal) and
 * warn or ask through UserDialogs. They then work through kop, del and einf on the copy buffer in
 * Data[0] and repaint through redraw, which calls onShow only when a hook is set. dragCursor marks
 * a pending copy: kop sets it and pasteCommand clears it.
 */
#include "diagram/diagram_model.h"

#include "shell/user_dialogs.h"

namespace {

// Channel colours 1..6: red, green, blue, teal, orange, olive.
constexpr std::array<std::int32_t, 6> kChannelColours = {
    bgrColor(255, 0, 0),   bgrColor(0, 128, 0),   bgrColor(0, 0, 255),
    bgrColor(0, 128, 128), bgrColor(255, 140, 0), bgrColor(128, 128, 0),
};

} // namespace

// The constructor is private, so the object is made with new here rather than std::make_unique;
// Init then sets the starting state.
std::unique_ptr<DiagramModel> DiagramModel::create()
{
    std::unique_ptr<DiagramModel> model(new DiagramModel);
    model->Init();
    return model;
}

void DiagramModel::Init()
{
    BackGroundColor = bgrColor(255, 255, 255);
    LineColor = bgrColor(0, 0, 0);
    for (int k = firstUserChannel; k <= lastUserChannel; ++k) {
        tdata& c = Data[k];
        c.DATAxCount = 0;
        c.DATAVISIBLE = false;
        c.DATASHORTTXT.clear();
        c.dataeinheit.clear();
        c.DATAMODE = 1;
        c.DATAPENSTYLE = 0;
        // Channel k takes colour k-1, so channel 1 is red and channel 6 olive.
        c.DATACOLOR = kChannelColours[k - 1];
    }
    // Only the copy buffer's count is reset; its points and other fields keep whatever they held.
    Data[copyBuffer].DATAxCount = 0;
    for (tdata& line : Intervall) {
        line.DATAxCount = 0;
        line.DATAVISIBLE = false;
    }
    // The x axis is reset to tachse defaults before its logarithmic start values are set; the y
    // axes keep only the x axis's text colour on top of the defaults.
    xAchse = tachse{};
    xAchse.LOGMODE = true;
    xAchse.Lines = 3;
    xAchse.MIN = 20.0f;
    xAchse.MAX = 2000.0f;
    xAchse.Amax = 200000.0f;
    xAchse.AMin = 10.0f;
    xAchse.INFO = QStringLiteral("f/Hz");
    xAchse.TXTCOLOR = bgrColor(0, 0, 0);
    for (tachse& axis : YAchse) {
        axis = tachse{};
        axis.TXTCOLOR = xAchse.TXTCOLOR;
    }
    Longtxt.clear();
    xyCursor = tCursordata{};
    xykanal = 1;
    ShortTxtHeight = 39;
    ShortTxtVisible = true;
    dragCursor = false;
}

void DiagramModel::del(int kanal)
{
    // Data.at throws std::out_of_range for a kanal outside 0..6; colour, mode, pen style and unit
    // text are kept.
    tdata& c = Data.at(kanal);
    c.DATAxCount = 0;
    c.DATAVISIBLE = false;
    c.DATASHORTTXT.clear();
}

void DiagramModel::kop(int kanal)
{
    // The whole record is copied, points included; dragCursor then marks that a paste is pending.
    Data[copyBuffer] = Data.at(kanal);
    dragCursor = true;
}

void DiagramModel::einf(int kanal)
{
    tdata& target = Data.at(kanal);
    // The target's colour is saved first because the assignment overwrites DATACOLOR with the
    // buffer's.
    const std::int32_t colour = target.DATACOLOR;
    target = Data[copyBuffer];
    target.DATACOLOR = colour;
    // Resetting the count is enough for pasteCommand to report an empty buffer on the next paste.
    Data[copyBuffer].DATAxCount = 0;
}

void DiagramModel::StdDaten()
{
    // A channel of a single point is not made visible, but the diagram is shown through redraw in
    // every case.
    if (current().DATAxCount > 1)
        current().DATAVISIBLE = true;
    redraw();
}

void DiagramModel::redraw()
{
    if (onShow)
        onShow();
}

void DiagramModel::copyCommand(UserDialogs& dialogs)
{
    // An empty current channel gives an error and leaves the copy buffer as it was.
    if (current().DATAxCount == 0) {
        dialogs.error(QStringLiteral("No data in channel =") + QString::number(xykanal),
                      UserDialogs::Button::Abort);
        return;
    }
    kop(xykanal);
}

void DiagramModel::cutCommand(UserDialogs& dialogs)
{
    if (current().DATAxCount == 0) {
        dialogs.error(QStringLiteral("No data to insert"), UserDialogs::Button::Ok);
        return;
    }
    // kop runs before del, so the buffer receives the full curve before the channel is emptied;
    // dragCursor stays set.
    kop(xykanal);
    del(xykanal);
    redraw();
}

void DiagramModel::pasteCommand(UserDialogs& dialogs)
{
    if (Data[copyBuffer].DATAxCount == 0) {
        dialogs.error(QStringLiteral("No data to insert"), UserDialogs::Button::Abort);
        return;
    }
    einf(xykanal);
    // dragCursor is cleared here, after einf, since einf itself leaves it unchanged.
    dragCursor = false;
    redraw();
}

void DiagramModel::deleteCommand(UserDialogs& dialogs)
{
    if (current().DATAxCount == 0) {
        dialogs.error(QStringLiteral("Channel empty"), UserDialogs::Button::Abort);
        return;
    }
    const QString question = QStringLiteral("Delete data in channel") + QLatin1Char(' ') +
                             QString::number(xykanal) + QLatin1Char('?');
    // Any answer other than Yes leaves the channel untouched and skips the repaint.
    if (dialogs.message(UserDialogs::Kind::Warning, question,
                        UserDialogs::Buttons(UserDialogs::Button::Yes) | UserDialogs::Button::No) !=
        UserDialogs::Button::Yes)
        return;
    del(xykanal);
    redraw();
}

void DiagramModel::clearAllCommand(UserDialogs& dialogs)
{
    if (dialogs.message(UserDialogs::Kind::Warning, QStringLiteral("Clear data in all channels?"),
                        UserDialogs::Buttons(UserDialogs::Button::Yes) | UserDialogs::Button::No) ==
        UserDialogs::Button::Yes) {
        for (int k = firstUserChannel; k <= lastUserChannel; ++k)
            del(k);
    }
    // The diagram is repainted even when the user answers No.
    redraw();
}

void DiagramModel::showOnlyCurrent(bool pressed)
{
    for (int k = firstUserChannel; k <= lastUserChannel; ++k)
        Data[k].DATAVISIBLE = pressed ? k == xykanal : true;
    redraw();
}

int DiagramModel::visibleChannelCount() const
{
    int count = 0;
    for (int k = firstUserChannel; k <= lastUserChannel; ++k)
        count += Data[k].DATAVISIBLE ? 1 : 0;
    return count;
}
