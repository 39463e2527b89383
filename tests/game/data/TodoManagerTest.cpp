#include <string>
#include <vector>

#include "DataFixture.h"
#include "TodoManager.h"

namespace {

class TodoManagerTest : public DataFixture {
protected:
    void use(std::initializer_list<const char*> rows) {
        writeTable(TodoManager::kTableFile, rows);
        todo->loadTable(TodoManager::kTableFile);
    }
    void useDefault() {
        // The name MakeUpScene appears twice on purpose, to show how lookups and marking treat
        // duplicates, and the status cells differ to show that they are ignored.
        use({"taskName,taskInitStatus,taskDescription",
             "MakeUpScene,0,Make up the singer",
             "GuitarDiyScene,1,Paint a guitar",
             "MakeUpScene,1,Make up again"});
    }
    TodoManager* todo = SingleTon<TodoManager>::getInstance();
};

}  // namespace

TEST_F(TodoManagerTest, FreshListIsAllOpenWhateverTheInitialStatusCell) {
    useDefault();
    auto list = todo->getTodoList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(0)->name, "MakeUpScene");
    EXPECT_EQ(list.at(0)->description, "Make up the singer");
    for (auto* task : list) EXPECT_EQ(task->status, 1);
    EXPECT_FALSE(todo->isFinishedAllTask());
    EXPECT_EQ(todo->getFinishedTaskNumber(), 0);
}

TEST_F(TodoManagerTest, MarkingByNameReachesEveryTaskOfThatName) {
    useDefault();
    todo->setTaskFinishedWithName("MakeUpScene", true);
    EXPECT_TRUE(todo->isFinishedTask("MakeUpScene"));
    // One call finished both tasks of that name, rows 1 and 3, leaving only the guitar task open.
    EXPECT_EQ(todo->getFinishedTaskNumber(), 2);
    EXPECT_EQ(todo->getTaskByName("MakeUpScene")->description, "Make up again") << "the last of the name";
    EXPECT_FALSE(todo->isFinishedAllTask());

    todo->setTaskFinishedWithName("GuitarDiyScene", true);
    EXPECT_TRUE(todo->isFinishedAllTask());
    todo->setTaskFinishedWithName("MakeUpScene", false);
    EXPECT_FALSE(todo->isFinishedTask("MakeUpScene"));
    EXPECT_EQ(todo->getFinishedTaskNumber(), 1);

    // Names are exact; unknown ones change nothing.
    todo->setTaskFinishedWithName("makeupscene", true);
    todo->setTaskFinishedWithName("StageScene", true);
    EXPECT_EQ(todo->getFinishedTaskNumber(), 1);
    EXPECT_EQ(todo->getTaskByName("StageScene"), nullptr);
    EXPECT_FALSE(todo->isFinishedTask("StageScene"));

    // A status other than 0 and 1 counts as neither.
    todo->getTaskByName("GuitarDiyScene")->status = 7;
    // The guitar task is now neither open nor finished, but both MakeUpScene tasks are still open,
    // so the list is not done.
    EXPECT_TRUE(todo->isFinishedAllTask() == false);
    todo->setTaskFinishedWithName("MakeUpScene", true);
    // The two queries count differently: the list is done once no task is open, while the number
    // counts only finished ones. With statuses 0, 7 and 0 that gives true and 2.
    EXPECT_TRUE(todo->isFinishedAllTask());
    EXPECT_EQ(todo->getFinishedTaskNumber(), 2);
}

TEST_F(TodoManagerTest, ResetReopensTasksThatCallersStillHold) {
    useDefault();
    TodoManager::Task* held = todo->getTaskByName("GuitarDiyScene");
    auto list = todo->getTodoList();
    // Two names cover all three tasks, since the first matches two rows.
    for (const char* name : {"MakeUpScene", "GuitarDiyScene"}) todo->setTaskFinishedWithName(name, true);
    ASSERT_TRUE(todo->isFinishedAllTask());

    todo->resetTodoList();
    EXPECT_EQ(todo->getFinishedTaskNumber(), 0);
    EXPECT_EQ(held->status, 1) << "a held task is reopened, not freed";
    // The same pointer comes back, so the reset changes tasks in place instead of building new
    // ones.
    EXPECT_EQ(held, todo->getTaskByName("GuitarDiyScene"));
    for (auto* task : list) EXPECT_FALSE(task->isFinished());

    // A table with fewer rows drops tasks; the copies of the list keep them alive.
    use({"taskName,taskInitStatus,taskDescription", "StageScene,1,Build the stage"});
    // Clearing the pool releases any references still waiting there, so the tasks dropped by the
    // reload now depend on the copied list alone.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(todo->getTodoList().size(), 1u);
    EXPECT_EQ(list.at(2)->description, "Make up again");
}

TEST_F(TodoManagerTest, HeaderOnlyOrUnreadableTableGivesAnEmptyList) {
    struct Case {
        const char* name;
        bool write;
        std::string bytes;
    } cases[] = {
        {"header only", true, "taskName,taskInitStatus,taskDescription\r\n"},
        {"empty file", true, ""},
        {"unreadable", false, ""},
    };
    for (const auto& c : cases) {
        // A full list is loaded before each case, so an empty result proves that the failed or
        // empty load removed the old tasks.
        useDefault();
        engine::log::clearCaptured();
        const std::string path = std::string("Configs/") + c.name + ".csv";
        if (c.write) assets.write(path, c.bytes);
        todo->loadTable(path);
        EXPECT_TRUE(todo->getTodoList().empty()) << c.name;
        // An empty list counts as finished because it holds no open task, even though the finished
        // number is 0.
        EXPECT_TRUE(todo->isFinishedAllTask()) << c.name;
        EXPECT_EQ(todo->getFinishedTaskNumber(), 0) << c.name;
        EXPECT_EQ(todo->getTaskByName("MakeUpScene"), nullptr) << c.name;
        EXPECT_EQ(engine::log::capturedContains("TodoManager: cannot read"), !c.write) << c.name;
    }
}
