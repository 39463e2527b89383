/*
 * Shows the to-do tasks on rows already drawn in the layout and turns one button press into a
 * scene change. init() insists on a root node, then updateUI() pairs the tasks in order with the
 * numbered rows and notes in _goTargets which task each go button stands for. onButtonClick()
 * looks the pressed button up there, asks SceneEnter for the scene and plays the panel out, with
 * _closing shutting out further presses.
 */
#include "TodoListLayer.h"

#include "QVAdsManager.h"
#include "QVAudioUtil.h"
#include "SceneEnter.h"
#include "StringHelper.h"
#include "TodoManager.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
const char* const kTag = "TodoListLayer";

// Row names count from 1 while the task index counts from 0: the first task, index 0, uses
// "backlog_1".
std::string rowName(int number) { return StringHelper::formatInt(TodoListLayer::kRowFormat, number); }
}  // namespace

TodoListLayer::~TodoListLayer() = default;

TodoListLayer* TodoListLayer::showInNode(Node* parent) {
    if (parent == nullptr) {
        ENGINE_LOG(Warn, kTag, "no parent for the to-do panel: nothing shown");
        return nullptr;
    }
    TodoListLayer* panel = create();
    if (panel) parent->addChild(panel, kZOrder);
    return panel;
}

TodoListLayer* TodoListLayer::create() {
    auto* panel = new TodoListLayer();
    if (panel->init()) {
        panel->autorelease();
        return panel;
    }
    delete panel;
    return nullptr;
}

bool TodoListLayer::init() {
    // The base takes a missing layout as a layer without a root; a panel without rows is none.
    if (!StudioLayer::initWithCSBFile(kLayout) || getRootNode() == nullptr) {
        ENGINE_LOG(Warn, kTag, "the layout %s could not be loaded: no to-do panel", kLayout);
        return false;
    }
    updateUI();
    return true;
}

void TodoListLayer::updateUI() {
    const Vector<TodoManager::Task*> tasks = TodoManager::getInstance()->getTodoList();
    int index = 0;
    for (TodoManager::Task* task : tasks) {
        const std::string name = rowName(index + 1);
        Node* row = findViewByName<Node>(getRootNode(), name);
        // Searched inside the row, because the rows share these child names and a search from the
        // root could return another row's node. A child of the wrong type fails its cast and
        // counts as missing.
        Node* finishedBg = row ? row->seekByName("backlog_bg_a") : nullptr;
        auto* text = row ? dynamic_cast<ui::Text*>(row->seekByName("Text")) : nullptr;
        Node* mark = row ? row->seekByName("achieve") : nullptr;
        auto* go = row ? dynamic_cast<ui::Button*>(row->seekByName("btn_go")) : nullptr;
        if (!finishedBg || !text || !mark || !go) {
            // A go button without its task would lead nowhere: the task is left out instead.
            ENGINE_LOG(Warn, kTag, "task \"%s\" has no complete row \"%s\" in %s: not listed", task->name.c_str(),
                       name.c_str(), kLayout);
            if (row) row->setVisible(false);
            // The index still moves on, so later tasks keep their own rows: if the second row is
            // incomplete, the third task stays on "backlog_3".
            ++index;
            continue;
        }
        // Every go button has the same name, so the tag is what tells them apart: the third row
        // gets 1002, the key of its task in _goTargets.
        go->setTag(kGoTagBase + index);
        _goTargets.emplace(kGoTagBase + index, task->name);
        text->setFontName(kFont);
        text->setString(task->description);
        // One answer sets all three nodes, so a row shows either its go button or the finished
        // look, not both.
        const bool finished = task->isFinished();
        go->setVisible(!finished);
        finishedBg->setVisible(finished);
        mark->setVisible(finished);
        ++index;
    }
    // Rows the list does not reach carry no task: hidden, so no go button leads nowhere.
    for (int number = index + 1;; ++number) {
        // With three tasks this starts at "backlog_4" and ends at the first missing number. Rows
        // must therefore be numbered without gaps, or those after a gap would stay visible.
        Node* row = findViewByName<Node>(getRootNode(), rowName(number));
        if (row == nullptr) break;
        row->setVisible(false);
    }

    if (Node* contest = findViewByName<Node>(getRootNode(), "btn_contest")) {
        const bool allDone = TodoManager::getInstance()->isFinishedAllTask();
        contest->setVisible(allDone);
        // The pulse grows to 1.2 and returns to 1 in half a second each, and starts only when the
        // button can be seen.
        if (allDone)
            contest->runAction(
                RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.f), nullptr)));
    } else {
        ENGINE_LOG(Warn, kTag, "the layout %s has no \"btn_contest\"", kLayout);
    }

    if (editor::ActionTimeline* timeline = getActionTimeLine()) timeline->play("backlog_in", false);
    QVAudioUtil::getInstance()->playEffect(kPopSound, false);
}

void TodoListLayer::onButtonClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (node == nullptr) return;
    // One press per panel: a second one while "backlog_out" plays would ask the router again.
    if (_closing) return;
    // Set before the name is checked, so a button with no branch below also uses up the one press
    // and closes the panel.
    _closing = true;
    const std::string& name = node->getName();
    if (name == "btn_go") {
        auto target = _goTargets.find(node->getTag());
        // A tag without an entry opens no scene, yet the panel still closes.
        if (target != _goTargets.end()) SceneEnter::getInstance()->enterScene(target->second, ADS_TYPE_FULLSCREEN);
        QVAudioUtil::getInstance()->playEffect(kClickSound, false);
    } else if (name == "btn_contest") {
        SceneEnter::getInstance()->enterScene(kContestScene, ADS_TYPE_FULLSCREEN);
        QVAudioUtil::getInstance()->playEffect(kClickSound, false);
    }
    playAndRemove("backlog_out");
    QVAudioUtil::getInstance()->playEffect(kClickSound, false);
}

void TodoListLayer::onCheckBoxClick(Ref*, ui::CheckBox::EventType) {}

bool TodoListLayer::onBackKeyDown() { return false; }

void TodoListLayer::onEnter() {
    StudioLayer::onEnter();
    QVAdsManager::getInstance()->showBannerAds();
}

void TodoListLayer::onEnterTransitionDidFinish() { StudioLayer::onEnterTransitionDidFinish(); }
void TodoListLayer::onExit() { StudioLayer::onExit(); }
void TodoListLayer::onExitTransitionDidStart() { StudioLayer::onExitTransitionDidStart(); }
