#pragma once
// The actions of one window, made from rows (ActionRow) and kept with their rules. Update runs
// every enabled and checked rule; it is called when the state they read changes (and after every
// action the table ran), never on a timer.
#include "ui/common/ActionRow.h"

#include <QIcon>

#include <initializer_list>
#include <map>
#include <vector>

class QAction;
class QWidget;

namespace bytrelle {

// Runs the rows' document commands and says when each is available.
struct CommandRouter {
    std::function<bool(DocumentCommand)> canExecute;
    std::function<void(DocumentCommand)> execute;
};

class ActionTable {
public:
    // The actions belong to the owner (as children; they are not added to it).
    explicit ActionTable(QWidget* owner, CommandRouter router = {});
    ActionTable(const ActionTable&) = delete;
    ActionTable& operator=(const ActionTable&) = delete;

    QAction* Add(const ActionRow& row);
    // nullptr for a name no row had.
    QAction* Action(const QString& name) const;
    // Adds an action made elsewhere (a submenu's) under a name.
    void Name(const QString& name, QAction* action);
    // Adds the named actions to a menu or tool bar, in order; an empty name is a separator.
    void Place(QWidget* where, std::initializer_list<const char*> names) const;
    void Update() const;

    // An icon from the desktop's theme, or the one bundled with the program.
    static QIcon Icon(const QString& themeName, const QString& bundledName);

private:
    struct Rules {
        QAction* action;
        std::function<bool()> enabledWhen;
        std::function<bool()> checkedWhen;
    };
    std::function<void()> Handler(const ActionRow& row) const;
    std::function<bool()> EnabledWhen(const ActionRow& row) const;

    QWidget* owner_;
    CommandRouter router_;
    std::vector<Rules> rules_;
    std::map<QString, QAction*> byName_;
};

} // namespace bytrelle
