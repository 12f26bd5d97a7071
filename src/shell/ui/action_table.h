#pragma once

#include <QKeySequence>
#include <QString>

#include "shell/text_catalog.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QWidget;

// One row of a window's table of actions: object name, text, shortcut, what the tool tip says,
// and what it does.
struct ActionDef {
    const char* name;
    QString text;
    QKeySequence key;
    QString tip;
    std::function<void()> run;
};

// Makes the actions of the table and adds them to `owner`; the tool tip names the shortcut.
void addActionTable(QWidget* owner, const std::vector<ActionDef>& table);
// Gives the named actions of `owner` their caption's text id, so the German interface shows them
// translated.
void setActionTextIds(const QWidget* owner, std::initializer_list<std::pair<const char*, TextDef>> ids);
// The action of `owner` with this object name; nullptr when there is none.
QAction* findAction(const QWidget* owner, const QString& name);
// Adds the named actions of `owner` to `menu` in order (names without an action are passed over).
void addNamedActions(QMenu* menu, const QWidget* owner, std::initializer_list<const char*> names);
// A new menu of `menuBarOwner`'s menu bar with the caption `title` (text id `textId`) and the named
// actions of `menuBarOwner`.
class QMainWindow;
QMenu* addActionMenu(QMainWindow* menuBarOwner, const QString& title, int textId,
                     std::initializer_list<const char*> names);
