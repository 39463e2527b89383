#pragma once
#include <cstdint>
#include <string>

#include "SingleTon.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

class CSVParse;

// The run's to-do list from "Configs/TodoConfig.csv" (columns "taskName", "taskInitStatus",
// "taskDescription"): one task per row, named after the module scene that fulfils it, every task
// open at the start. Nothing is persisted.
//
// Tasks are reference-counted and resetTodoList reopens them in place, so a task a caller got
// from the list stays a valid object; one that a reset no longer lists lives on while it is held.
class TodoManager : public SingleTon<TodoManager> {
    friend class SingleTon<TodoManager>;

public:
    static constexpr const char* kTableFile = "Configs/TodoConfig.csv";

    class Task : public engine::Ref {
    public:
        static Task* create(const std::string& name, const std::string& description);
        bool isFinished() const { return status == 0; }

        int32_t status = 1;  // 0 finished, 1 not finished
        std::string name;
        std::string description;

    private:
        Task() = default;
    };

    // Reads the table again (the constructor reads kTableFile) and resets the list from it.
    // An unreadable table gives an empty list, with a log line.
    void loadTable(const std::string& path);

    // Every task open again, one per table row.
    void resetTodoList();
    engine::Vector<Task*> getTodoList() const { return _tasks; }
    // The last task of that name, or null.
    Task* getTaskByName(const std::string& name) const;
    bool isFinishedTask(const std::string& name) const;
    void setTaskFinishedWithName(const std::string& name, bool finished);
    bool isFinishedAllTask() const;
    int32_t getFinishedTaskNumber() const;

    ~TodoManager() override;

private:
    TodoManager();

    engine::Vector<Task*> _tasks;
    engine::RefPtr<CSVParse> _table;
};
