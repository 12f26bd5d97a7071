#pragma once

#include "enclosure/ui/enclosure_calculator_window.h"

#include <QString>

class QWidget;

// One widget of the calculator and the field of the state it shows.
struct EnclosureCalculatorWindow::Binding {
    enum Kind { Text, Result, ComboText, Check, Choice };
    QString name;
    Kind kind = Text;
    QString EnclosureCalculatorFields::*text = nullptr;
    bool EnclosureCalculatorFields::*flag = nullptr;
    int EnclosureCalculatorFields::*choice = nullptr;
    QWidget* widget = nullptr;
    int choiceOffset = 0; // the choice widget's index + offset is the field's value
};
