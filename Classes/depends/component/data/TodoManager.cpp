/*
 * Keeps the to-do tasks of a run in memory, built from a table and marked finished by name.
 * Loading always ends in resetTodoList, which rebuilds the list from the table held in _table, so
 * a later reset needs no file access. A status of 0 means finished and 1 open.
 */
#include "TodoManager.h"

#include "CSVParse.h"
#include "engine/base/Log.h"

TodoManager::Task* TodoManager::Task::create(const std::string& name, const std::string& description) {
    auto* task = new Task();
    task->name = name;
    task->description = description;
    task->autorelease();
    return task;
}

TodoManager::TodoManager() { loadTable(kTableFile); }

TodoManager::~TodoManager() = default;

void TodoManager::loadTable(const std::string& path) {
    _table = CSVParse::create(path.c_str(), false);
    if (!_table) ENGINE_LOGE("TodoManager: cannot read %s; the to-do list is empty", path.c_str());
    resetTodoList();
}

void TodoManager::resetTodoList() {
    const uint32_t rows = _table ? _table->getRows() : 0;
    engine::Vector<Task*> tasks;
    for (uint32_t r = 1; r < rows; ++r) {
        const std::string name = _table->getDatas(r, "taskName");
        const std::string description = _table->getDatas(r, "taskDescription");
        // Reuse the task of the same place, so holders see it reopened rather than freed.
        Task* task = _tasks.at(r - 1);
        // Reuse goes by row, not by name, so after loading a different table a held task may carry
        // another name. Past the end of the old list there is nothing to reuse and a new task is
        // made.
        if (!task) task = Task::create(name, description);
        task->status = 1;
        task->name = name;
        task->description = description;
        tasks.pushBack(task);
    }
    _tasks = std::move(tasks);
}

TodoManager::Task* TodoManager::getTaskByName(const std::string& name) const {
    Task* found = nullptr;
    for (Task* task : _tasks) {
        if (task->name == name) found = task;
    }
    return found;
}

bool TodoManager::isFinishedTask(const std::string& name) const {
    const Task* task = getTaskByName(name);
    return task && task->isFinished();
}

void TodoManager::setTaskFinishedWithName(const std::string& name, bool finished) {
    for (Task* task : _tasks) {
        // Changes every task of that name, so duplicates stay in step with the one getTaskByName
        // returns.
        if (task->name == name) task->status = finished ? 0 : 1;
    }
}

bool TodoManager::isFinishedAllTask() const {
    for (const Task* task : _tasks) {
        if (task->status == 1) return false;
    }
    // An empty list also counts as all finished.
    return true;
}

int32_t TodoManager::getFinishedTaskNumber() const {
    int32_t count = 0;
    for (const Task* task : _tasks) {
        if (task->status == 0) ++count;
    }
    return count;
}
