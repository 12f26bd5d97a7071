/*
 * Holds the two target lists of the equalizer window and finds an item's position in them. It also
 * builds the note texts that say which DCX channels copy an equalizer setting under the current
 * link states. The first list's position is a channel code. The second list adds "Off" in front,
 * so its positions are one higher.
 */
#include "links/dcx_targets.h"

#include "links/links_texts.h"

namespace {

QString compact(const QString& item)
{
    // Lower case without blanks, so "In A", "in a" and "InA" all compare as "ina".
    QString text = item.toLower();
    text.remove(QLatin1Char(' '));
    return text;
}

QString outputName(int k)
{
    return QStringLiteral("Out%1").arg(k);
}

} // namespace

const QStringList& dcxFirstTargetItems()
{
    static const QStringList items = {QStringLiteral("Sum"),  QStringLiteral("Out1"), QStringLiteral("Out2"),
                                      QStringLiteral("Out3"), QStringLiteral("Out4"), QStringLiteral("Out5"),
                                      QStringLiteral("Out6"), QStringLiteral("In A"), QStringLiteral("In B"),
                                      QStringLiteral("In C")};
    return items;
}

const QStringList& dcxSecondTargetItems()
{
    // Putting "Off" first moves every item one place on: "Out1" is at 1 in the first list and at 2
    // in the second.
    static const QStringList items = QStringList{QStringLiteral("Off")} + dcxFirstTargetItems();
    return items;
}

std::optional<int> dcxTargetPosition(const QString& item, bool secondList)
{
    const QStringList& items = secondList ? dcxSecondTargetItems() : dcxFirstTargetItems();
    for (int i = 0; i < items.size(); ++i) {
        if (compact(items[i]) == compact(item))
            return i;
    }
    return std::nullopt;
}

QString dcxOutputNote(int outputLinkState, int secondPosition)
{
    // Second-list positions 2..7 are Out1..Out6. "Off", "Sum" and the inputs give none.
    const int k = secondPosition - 1; // output number for Out1..Out6
    if (k < 1 || k > 6)
        return GetText(texts::DcxNoteNone);
    const bool odd = k % 2 == 1;
    int partner = 0;
    // Uses the tens digit of the output link state: 23 gives 2. Digit 1 pairs k with k ± 3 (1 with
    // 4), digit 2 pairs 1-2, 3-4 and 5-6, and digit 3 groups the odd and even outputs. Example:
    // state 15 with position 3 gives k = 2 and partner 5.
    switch ((outputLinkState / 10) % 10) {
    case 1:
        partner = k <= 3 ? k + 3 : k - 3;
        break;
    case 2:
        partner = odd ? k + 1 : k - 1;
        break;
    case 3:
        return odd ? QStringLiteral("! EQ setting copied between Out ch. 1,3,5")
                   : QStringLiteral("! EQ setting copied between Out ch. 2,4,6");
    default:
        return GetText(texts::DcxNoteNone);
    }
    return QStringLiteral("! EQ setting copied from ") + outputName(k) + QStringLiteral("  to ") +
           outputName(partner);
}

QString dcxInputNote(int inputLinkState, int firstPosition)
{
    // The first-list positions of the input sum and of inputs A..C.
    constexpr int sum = 0, inA = 7, inB = 8, inC = 9;
    const bool inputAB = firstPosition == inA || firstPosition == inB;
    const bool inputABC = inputAB || firstPosition == inC;
    // Each link state covers a wider set: 1 links A and B, 2 adds C, and 3 adds the sum. Any item
    // outside the linked set gets none.
    if (inputLinkState == 1 && inputAB)
        return QStringLiteral("! EQ setting copied between Input A+B ");
    if (inputLinkState == 2 && inputABC)
        return QStringLiteral("! EQ setting copied between Input A+B+C");
    if (inputLinkState == 3 && (inputABC || firstPosition == sum))
        return QStringLiteral("! EQ setting copied between Input A+B+C+Sum");
    return GetText(texts::DcxNoteNone);
}
