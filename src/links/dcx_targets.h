#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The two target lists of the equalizer window. First list: "Sum", "Out1".."Out6", "In A",
// "In B", "In C"; the DCX channel code of an item is its position (0 input sum, 1..6 outputs,
// 7..9 inputs A..C). Second list: "Off" followed by the same items, channel code position - 1.
struct DcxTargets {
    int first = 7;     // position in the first list
    int second = 8;    // position in the second list, 0 = Off
    bool eqOn = false; // "Set EQ On"

    static constexpr int firstCount = 10;
    static constexpr int secondCount = 11;

    bool hasSecond() const { return second > 0; }
    int firstChannel() const { return first; }
    int secondChannel() const { return second - 1; }
};

const QStringList& dcxFirstTargetItems();
const QStringList& dcxSecondTargetItems();

// Position of an item in the first or second list; case and blanks are not significant, so
// "in a" and "InA" name "In A". nullopt for an unknown item.
std::optional<int> dcxTargetPosition(const QString& item, bool secondList);

// "Note link output": from the tens digit of the output link state and the output chosen in
// the second list; "none" (in the user's language) when nothing is copied.
QString dcxOutputNote(int outputLinkState, int secondPosition);
// "Note link input": from the input link state and the item of the first list.
QString dcxInputNote(int inputLinkState, int firstPosition);
