#pragma once
#include <string>
#include <vector>

namespace engine {
class Armature;
class Bone;
}  // namespace engine

class ToolBean;

// How the logics that work on the model find it and its bones: the bean's target seen as an
// editor armature, bones looked up by the names the table gives (one name, or a braced list).
class LogicTarget {
public:
    static constexpr const char* kMismatch = "传入数据与逻辑处理类所需数据不符...";
    static constexpr const char* kMissingBone = "逻辑要操作的骨骼不存在：%s";
    static constexpr const char* kBadBoneName = "操作逻辑的中的骨骼名称有误";

    // The target when it is an editor armature; null for no bean, no target or another node.
    // With logMismatch the null case logs the mismatch line, for the logics that need the model.
    static engine::Armature* resolveArmature(const ToolBean* bean, bool logMismatch);
    // "{a,b}" gives a and b; any other text is one name (an empty text: none).
    static std::vector<std::string> boneNames(const std::string& text);
    // The bone of that name, or null; logs the missing-bone line when asked, with the bean's text.
    static engine::Bone* findBone(engine::Armature* armature, const std::string& name, bool logMissing,
                                  const std::string& beanText);
    // The assertion report of the bubble makers for a name that names no bone.
    static void reportBadBoneName();
};
