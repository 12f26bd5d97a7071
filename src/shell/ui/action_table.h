#pragma once

#include <QKeySequence>
#include <QString>

#include "shell/text_catalog.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QAction;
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
