#pragma once

#include <QList>

class QAction;
class QObject;
class QWidget;

// Captions carry their text id in the dynamic property "textId"; with the German list loaded
// the captions are replaced once by the list's texts (ids above 100 only).
void setTextId(QObject* object, int id);
int textIdOf(const QObject* object);

// Buttons, check and radio boxes, labels, group boxes, tab pages, menus and the label attached
// to an edit (its buddy) get LookupText of their id. Other widgets are left alone. Does nothing
// without a loaded list.
void TranslateForm(QWidget* window);
// Every action with an id above 100 gets LookupText of it as its text.
void TranslateActions(const QList<QAction*>& actions);
