#pragma once
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/ArmatureData.h"

namespace engine {

class Armature;
class Bone;

// The displays of one bone: pictures from the armature data (shown by skins, made when first
// shown) and nodes given at run time, of which one or none is current. The current node is not a
// scene-graph child: it is placed and drawn by its armature, its parent pointer names the
// armature (so node-to-world and convertToWorldSpace work on it) and it only runs when told to
// (onEnter by hand).
class DisplayManager : public Ref {
public:
    static DisplayManager* create(Bone* bone);
    bool init(Bone* bone);
    ~DisplayManager() override;

    // A picture display. An index below 0 or past the end appends; otherwise the display at the
    // index is replaced (and shown again if it was the current one).
    void addDisplay(const DisplayData& data, int index);
    // Any node. A skin takes the placement of the picture it replaces (or of the bone's first
    // picture); other nodes keep their own transform, in the bone's space.
    void addDisplay(Node* display, int index);
    void removeDisplay(int index);

    // −1 shows nothing; an index past the end is refused with a log line. The same index again
    // does nothing unless forced. A forced change sticks: key frames of movements stop switching
    // this bone's display until the next unforced change.
    void changeDisplayWithIndex(int index, bool force);
    Node* getDisplayRenderNode() const { return _current; }
    DisplayType getDisplayRenderNodeType() const;
    int getCurrentDisplayIndex() const { return _currentIndex; }
    bool isForceChangeDisplay() const { return _forceChangeDisplay; }

    size_t getDisplayCount() const { return _entries.size(); }
    const DisplayData* getDisplayData(int index) const;
    // The node of a display (made at once for pictures not shown yet); null for a bad index.
    Node* getDisplayNode(int index);

    // The current display's box in the armature's space (zero without a display).
    Rect getBoundingBox() const;

    // For the bone: parent pointers follow the bone's armature; cleanup stops what runs on the
    // display nodes; detach lets them go before the bone dies.
    void attachNodesToArmature(Armature* armature);
    void cleanupNodes();
    void detachNodes();

private:
    struct Entry {
        DisplayData data;
        RefPtr<Node> node;
    };
    Node* nodeFor(Entry& entry);
    void adopt(Node* node);
    void letGo(Node* node);
    void showCurrent();

    Bone* _bone = nullptr;
    std::vector<Entry> _entries;
    Node* _current = nullptr;
    int _currentIndex = -1;
    bool _forceChangeDisplay = false;
};

}  // namespace engine
