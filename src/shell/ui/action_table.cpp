#include "shell/ui/action_table.h"

#include <QAction>
#include <QWidget>

void addActionTable(QWidget* owner, const std::vector<ActionDef>& table)
{
    for (const ActionDef& def : table) {
        auto* a = new QAction(def.text, owner);
        a->setObjectName(QString::fromLatin1(def.name));
        a->setShortcut(def.key);
        a->setToolTip(def.key.isEmpty() ? def.tip
                                        : def.tip + QStringLiteral(" (") +
                                              def.key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
        a->setStatusTip(def.tip);
        QObject::connect(a, &QAction::triggered, owner, def.run);
        owner->addAction(a);
    }
}

QAction* findAction(const QWidget* owner, const QString& name)
{
    for (QAction* a : owner->actions()) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}
