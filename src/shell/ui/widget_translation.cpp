/*
 * Stores a text id on any QObject as a dynamic property and, when a language list is loaded,
 * replaces captions with LookupText of those ids. TranslateForm visits the window and every
 * descendant widget, chooses the text to set by widget type, and then handles the window's
 * actions. Ids of 100 or below are never looked up, including the 0 read from objects that carry
 * no id.
 */
#include "shell/ui/widget_translation.h"

#include "shell/language_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QVariant>

namespace {

const char* const kTextIdProperty = "textId";

std::optional<QString> translationOf(const QObject* object)
{
    const int id = textIdOf(object);
    // An object without the property reads as 0 and is skipped.
    if (id <= 100)
        return std::nullopt;
    return LookupText(id);
}

void translateTabs(QTabWidget* tabs)
{
    // Tab captions take the ids stored on the page widgets; an id on the tab widget itself is not
    // used.
    for (int i = 0; i < tabs->count(); ++i) {
        if (const auto text = translationOf(tabs->widget(i)))
            tabs->setTabText(i, *text);
    }
}

void translateWidget(QWidget* widget, const QList<QLabel*>& labels)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        translateTabs(tabs);
        return;
    }
    const auto text = translationOf(widget);
    if (!text)
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(*text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(*text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(*text);
    else if (auto* menu = qobject_cast<QMenu*>(widget))
        menu->setTitle(*text);
    else {
        // An edit with an attached label: the label shows the caption.
        for (QLabel* label : labels) {
            if (label->buddy() == widget)
                label->setText(*text);
        }
    }
}

} // namespace

void setTextId(QObject* object, int id)
{
    object->setProperty(kTextIdProperty, id);
}

int textIdOf(const QObject* object)
{
    return object->property(kTextIdProperty).toInt();
}

void TranslateForm(QWidget* window)
{
    if (!languageTexts().isLoaded() || !window)
        return;
    // The labels are collected once so that each buddy search reuses the list.
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    translateWidget(window, labels);
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        translateWidget(widget, labels);
    // findChildren searches recursively by default, so actions held deeper in the window are
    // translated too.
    TranslateActions(window->findChildren<QAction*>());
}

void TranslateActions(const QList<QAction*>& actions)
{
    if (!languageTexts().isLoaded())
        return;
    for (QAction* action : actions) {
        if (const auto text = translationOf(action))
            action->setText(*text);
    }
}
