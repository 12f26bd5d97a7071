#pragma once

#include <QList>
#include <QString>

class UserDialogs;

// Shows a measurement file in the measurement program: checks that the program and the file
// exist (else "Measuring software not found! Check input from setup." + path, or "Measuring
// file not found! File: " + file), ends every running instance of the program forcibly, then
// starts it with the file as its one argument. True when the program was started.
bool ViewMessData(const QString& executable, const QString& file, UserDialogs& dialogs);

// The processes of this user, other than this one, whose executable or first argument is named
// `executableName` (a file name without folder), or whose process name is its first 15
// characters (a script under its interpreter).
QList<qint64> processesOfProgram(const QString& executableName);

// Ends the processes forcibly and waits (up to a second each) until they are gone.
void endProcesses(const QList<qint64>& pids);
