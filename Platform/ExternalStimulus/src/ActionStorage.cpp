/*
 * Keeps proposed actions in arrival order, runs them by name unless the name is blocked, and
 * counts callbacks in progress so that IsBusy is true inside any of them. Gateway::ProposeAction
 * stores each action and runs its name at once only when no callback is running. A proposal made
 * from inside a callback stays queued, and the outer ProposeAction runs it after the current
 * callbacks return. That outer call keeps calling ExecAll until only blocked names wait.
 */
#include "ExternalStimulus/ActionStorage.h"
#include "ExternalStimulus/Gateway.h"

#include <algorithm>

namespace ExternalStimulus {

namespace {

// Counts a running callback for IsBusy, also when it throws.
class Running
{
public:
    explicit Running(int& count) : m_count(count) { ++m_count; }
    ~Running() { --m_count; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    int& m_count;
};

} // namespace

ActionStorage::ActionStorage() = default;
ActionStorage::~ActionStorage() = default;

void ActionStorage::Add(const Action& action) { m_actions.push_back(action); }

void ActionStorage::Remove(const std::string& name)
{
    // Drops every waiting action of the name, wherever it sits in the list; blocking is not
    // consulted.
    m_actions.remove_if([&name](const Action& action) { return action.name == name; });
}

void ActionStorage::Exec(const std::string& name)
{
    if (IsBlocked(name))
        return;
    // Taken out before they run, so that a callback that adds the same name adds a new action.
    std::list<Action> due;
    // next is taken before the splice because splice moves the node into due, and advancing it
    // afterwards would walk due instead of m_actions.
    for (auto it = m_actions.begin(); it != m_actions.end();) {
        const auto next = std::next(it);
        if (it->name == name)
            due.splice(due.end(), m_actions, it);
        it = next;
    }
    // Held across the whole batch, so IsBusy stays true while any of these callbacks runs and
    // nested proposals only queue.
    const Running running(m_running);
    for (const Action& action : due) {
        if (action.callback)
            action.callback();
    }
}

void ActionStorage::ExecAll()
{
    // Names are gathered first, in first-appearance order, because each Exec changes m_actions;
    // for a, b, a the order is a then b, each running all its actions.
    std::vector<std::string> names;
    for (const Action& action : m_actions) {
        if (std::find(names.begin(), names.end(), action.name) == names.end())
            names.push_back(action.name);
    }
    for (const std::string& name : names)
        Exec(name);
}

void ActionStorage::Clear() { m_actions.clear(); }

void ActionStorage::SetBlock(const std::vector<std::string>& names, bool block)
{
    for (const std::string& name : names) {
        if (block)
            m_blocked.insert(name);
        else
            m_blocked.erase(name);
    }
}

bool ActionStorage::IsBlocked(const std::string& name) const { return m_blocked.count(name) != 0; }

bool ActionStorage::IsBusy() const { return m_running > 0; }

std::list<Action> ActionStorage::GetActions() const { return m_actions; }

Gateway::Gateway() = default;
Gateway::~Gateway() = default;

void Gateway::ProposeAction(const Action& action)
{
    m_storage.Add(action);
    // Busy means this call comes from inside a callback, so the action waits for the outer call's
    // loop.
    if (m_storage.IsBusy())
        return;
    m_storage.Exec(action.name);
    // What the callbacks proposed meanwhile waited; it runs now, after them.
    const auto runnable = [this] {
        const std::list<Action> actions = m_storage.GetActions();
        return std::any_of(actions.begin(), actions.end(),
                           [this](const Action& waiting) { return !m_storage.IsBlocked(waiting.name); });
    };
    // Repeats because each round of ExecAll may queue more proposals; it stops once every waiting
    // name is blocked.
    while (runnable())
        m_storage.ExecAll();
}

void Gateway::CancelActions(const std::string& name) { m_storage.Remove(name); }

bool Gateway::IsBlockedActions(const std::string& name) const { return m_storage.IsBlocked(name); }

ActionStorage& Gateway::Storage() { return m_storage; }

} // namespace ExternalStimulus
