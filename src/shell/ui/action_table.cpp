/*
 * Builds a window's actions from a table of definitions, then finds them again by object name to
 * give them text ids or put them in menus. addActionTable has to run first: the other functions
 * only search the owner's action list, and they skip any name that has no match without reporting
 * it.
 */
#include "shell/ui/action_table.h"

#include "shell/ui/widget_translation.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

void addActionTable(QWidget* owner, const std::vector<ActionDef>& table)
{
    for (const ActionDef& def : table) {
        auto* a = new QAction(def.text, owner);
        a->setObjectName(QString::fromLatin1(def.name));
        a->setShortcut(def.key);
        // Without a shortcut the tip is used as given. With one, the shortcut is added in
        // parentheses in its native spelling, so the tip Open with key Ctrl+O shows as "Open
        // (Ctrl+O)" wherever the native text is Ctrl+O.
        a->setToolTip(def.key.isEmpty() ? def.tip
                                        : def.tip + QStringLiteral(" (") +
                                              def.key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
        a->setStatusTip(def.tip);
        // The owner is the context object, so this connection ends when the owner is destroyed.
        QObject::connect(a, &QAction::triggered, owner, def.run);
        owner->addAction(a);
    }
}

void setActionTextIds(const QWidget* owner, std::initializer_list<std::pair<const char*, TextDef>> ids)
{
    for (const auto& [name, text] : ids) {
        if (QAction* a = findAction(owner, QString::fromLatin1(name)))
            setTextId(a, text.id);
    }
}

QAction* findAction(const QWidget* owner, const QString& name)
{
    // A linear search over the owner's actions; if two actions share a name, the first one added
    // wins.
    for (QAction* a : owner->actions()) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

void addNamedActions(QMenu* menu, const QWidget* owner, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (QAction* a = findAction(owner, QString::fromLatin1(name)))
            menu->addAction(a);
    }
}

QMenu* addActionMenu(QMainWindow* menuBarOwner, const QString& title, int textId,
                     std::initializer_list<const char*> names)
{
    QMenu* menu = menuBarOwner->menuBar()->addMenu(title);
    setTextId(menu, textId);
    addNamedActions(menu, menuBarOwner, names);
    return menu;
}
