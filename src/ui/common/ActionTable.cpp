/*
 * Builds a window's actions from rows and keeps the rules that enable and check them. Add creates
 * the action, takes its handler and enabled rule from the row or from the router, and stores both
 * the rules and the name. Place later looks the names up to fill menus and tool bars, so an action
 * has to be added or named before it is placed. A triggered action runs its handler and then
 * Update, which runs the stored rules again.
 */
#include "ui/common/ActionTable.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

namespace bytrelle {

ActionTable::ActionTable(QWidget* owner, CommandRouter router) : owner_(owner), router_(std::move(router)) {}

QAction* ActionTable::Add(const ActionRow& row) {
    auto* action = new QAction(row.caption, owner_);
    action->setObjectName(row.name);
    action->setShortcut(row.shortcut);
    // Without a hint the caption serves as the tip, less its mnemonic marks: "&Open" gives "Open".
    const QString tip = row.hint.isEmpty() ? QString(row.caption).remove(QLatin1Char('&')) : row.hint;
    action->setToolTip(tip);
    if (row.caption.isEmpty())
        action->setIconText(tip); // a tool button without a menu text still reads its name
    if (row.themeIcon)
        action->setIcon(Icon(QString::fromLatin1(row.themeIcon), QString::fromLatin1(row.bundledIcon)));
    action->setCheckable(bool(row.checkedWhen));
    // A row with neither a command nor a handler yields an empty function, and its action is left
    // unconnected.
    if (std::function<void()> handler = Handler(row)) {
        // The action may change what the rules read; a handler that closes the owner ends it.
        QObject::connect(action, &QAction::triggered, owner_, [this, handler = std::move(handler)] {
            // The handler may delete the owner, so this guard is taken before the call and tested
            // before the table is touched again.
            const QPointer<QWidget> owner(owner_);
            handler();
            if (owner)
                Update();
        });
    }
    // Either rule may be empty here; Update then leaves that state of the action alone.
    rules_.push_back({action, EnabledWhen(row), row.checkedWhen});
    Name(row.name, action);
    return action;
}

std::function<void()> ActionTable::Handler(const ActionRow& row) const {
    // A command takes precedence over the row's own handler.
    if (!row.command)
        return row.handler;
    // The function and the command are captured by value, so the action does not depend on the row
    // after Add returns.
    return [execute = router_.execute, command = *row.command] { execute(command); };
}

std::function<bool()> ActionTable::EnabledWhen(const ActionRow& row) const {
    // The opposite precedence to Handler: the row's own rule wins, and the router is asked only
    // for a command without one.
    if (row.enabledWhen || !row.command)
        return row.enabledWhen;
    return [canExecute = router_.canExecute, command = *row.command] { return canExecute(command); };
}

QAction* ActionTable::Action(const QString& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// A name used twice leads to the later action; the rules of the earlier one stay in the list and
// still run.
void ActionTable::Name(const QString& name, QAction* action) { byName_[name] = action; }

void ActionTable::Place(QWidget* where, std::initializer_list<const char*> names) const {
    for (const char* name : names) {
        if (*name) {
            where->addAction(Action(QString::fromLatin1(name)));
            continue;
        }
        // The separator is a child of the menu or bar it stands in and is deleted with it.
        auto* separator = new QAction(where);
        separator->setSeparator(true);
        where->addAction(separator);
    }
}

void ActionTable::Update() const {
    for (const Rules& rules : rules_) {
        if (rules.enabledWhen)
            rules.action->setEnabled(rules.enabledWhen());
        // setChecked emits toggled but not triggered, so this does not run the action's handler
        // and start another Update.
        if (rules.checkedWhen)
            rules.action->setChecked(rules.checkedWhen());
    }
}

QIcon ActionTable::Icon(const QString& themeName, const QString& bundledName) {
    return QIcon::fromTheme(themeName, QIcon(QStringLiteral(":/icons/%1.svg").arg(bundledName)));
}

} // namespace bytrelle
