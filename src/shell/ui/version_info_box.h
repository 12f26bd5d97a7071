#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <memory>

class QDialog;
class QWidget;

// The information box of the main window ("Info"): the four texts (the second in bold) beside the logo
// picture named by the third text when it can be loaded, on the given background colour; modal until closed.
void showVersionInfoBox(QWidget* parent, const std::array<QString, 4>& texts, const QColor& background);
// The same box, made but not shown.
std::unique_ptr<QDialog> makeVersionInfoBox(QWidget* parent, const std::array<QString, 4>& texts,
                                            const QColor& background);
