/*
 * Turns a bean into the armature and bones a logic works on. Failed lookups come back as null or
 * an empty list, so callers test the result; the log flags only decide whether a failure is also
 * reported.
 */
#include "LogicTarget.h"

#include "StringHelper.h"
#include "ToolBean.h"
#include "engine/base/Log.h"
#include "engine/editor/Armature.h"

engine::Armature* LogicTarget::resolveArmature(const ToolBean* bean, bool logMismatch) {
    engine::Armature* armature = bean ? dynamic_cast<engine::Armature*>(bean->target) : nullptr;
    if (!armature && logMismatch) ENGINE_LOGE("%s", kMismatch);
    return armature;
}

std::vector<std::string> LogicTarget::boneNames(const std::string& text) {
    std::vector<std::string> names;
    if (text.empty()) return names;
    // A braced text that does not split falls through and counts as one name; the clear below
    // drops whatever the failed split left.
    if (text.find('{') != std::string::npos && StringHelper::splitWithForm(text, names)) return names;
    names.clear();
    names.push_back(text);
    return names;
}

engine::Bone* LogicTarget::findBone(engine::Armature* armature, const std::string& name, bool logMissing,
                                    const std::string& beanText) {
    engine::Bone* bone = armature ? armature->getBone(name) : nullptr;
    if (!bone && logMissing) ENGINE_LOGE(kMissingBone, beanText.c_str());
    return bone;
}

void LogicTarget::reportBadBoneName() { ENGINE_ASSERT(false, kBadBoneName); }
