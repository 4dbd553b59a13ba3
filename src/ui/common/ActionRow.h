#pragma once
// One action written as data: what the user sees (text, shortcut, tool tip, icon), what it does
// and when it is enabled. The main window's menus and the windows' tool bars and context menus
// are tables of these rows; ActionTable makes the actions from them.
#include "ui/common/DocumentCommand.h"

#include <QKeySequence>
#include <QString>

#include <functional>
#include <optional>

namespace bytrelle {

// Where a row sits in a menu: an action, a separator, or the submenu of the recent files.
enum class ActionRowKind { Action, Separator, RecentFiles };

struct ActionRow {
    ActionRowKind kind = ActionRowKind::Action;
    QString name = {};    // the action's object name, the key of ActionTable::Action
    QString caption = {};
    QKeySequence shortcut = {};
    QString hint = {};    // the tool tip; empty: the caption without '&'
    const char* themeIcon = nullptr; // with bundledIcon: the action's icon
    const char* bundledIcon = nullptr;
    // A document command: the table's router runs it and says when it is enabled.
    std::optional<DocumentCommand> command = {};
    const char* submenu = nullptr;   // the action sits alone in a submenu of this caption
    std::function<void()> handler = {};
    std::function<bool()> enabledWhen = {}; // empty: always (or the command's rule)
    std::function<bool()> checkedWhen = {}; // set: the action is checkable and shows this
};

} // namespace bytrelle
