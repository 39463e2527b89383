/*
 * Samples keyed timelines and writes the result into a skeleton's bones and slots.
 * spAnimation::mix wraps the time and runs each timeline; a timeline finds its key frame with
 * locate(), eases the share of the way to the next one through that frame's curve, and moves the
 * current pose towards the result by alpha. Frames lie in one flat float array, must be added in
 * rising time order, and have one curve each.
 */
#include "engine/skeleton/Animation.h"

#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine {
namespace {

// The same angle in (-180, 180].
float wrapDegrees(float a) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 350 becomes -10, and -180 becomes 180.
    a = std::fmod(a, 360.f);
    if (a > 180.f) a -= 360.f;
    if (a <= -180.f) a += 360.f;
    return a;
}

float bezier(float p0, float p1, float t) {
    // One axis of the cubic from 0 to 1 with control values p0 and p1.
    float u = 1.f - t;
    return 3.f * u * u * t * p0 + 3.f * u * t * t * p1 + t * t * t;
}

// Finds the frame at or before time; percent is the share of the way to the next frame (0 past
// the last one). False before the first frame.
bool locate(const std::vector<float>& frames, int stride, float time, int* frame, float* percent) {
    int count = int(frames.size()) / stride;
    if (count == 0 || time < frames[0]) return false;
    int lo = 0, hi = count - 1;
    while (lo < hi) {  // last frame whose time is <= time
        // Rounds up so that lo = mid always advances; with lo 0 and hi 1, rounding down would pick
        // 0 again and loop forever.
        int mid = (lo + hi + 1) / 2;
        if (frames[size_t(mid * stride)] <= time) lo = mid;
        else hi = mid - 1;
    }
    *frame = lo;
    if (lo == count - 1) {
        *percent = 0.f;
        return true;
    }
    float t0 = frames[size_t(lo * stride)], t1 = frames[size_t((lo + 1) * stride)];
    *percent = t1 > t0 ? (time - t0) / (t1 - t0) : 0.f;
    return true;
}

}  // namespace

float spCurve::apply(float percent) const {
    if (percent <= 0.f) return 0.f;
    if (percent >= 1.f) return 1.f;
    switch (kind) {
        case Kind::Linear: return percent;
        case Kind::Stepped: return 0.f;
        case Kind::Bezier: break;
    }
    // x(t) rises from 0 to 1 for control x values in [0, 1]: bisect for the t that gives percent.
    float lo = 0.f, hi = 1.f, t = percent;
    // Each step halves the interval, so 30 steps bring it down to float precision. This needs x(t)
    // to be rising.
    for (int i = 0; i < 30; ++i) {
        t = (lo + hi) * 0.5f;
        if (bezier(cx1, cx2, t) < percent) lo = t;
        else hi = t;
    }
    return bezier(cy1, cy2, (lo + hi) * 0.5f);
}

void spCurveTimeline::addFrame(const std::vector<float>& values, const spCurve& curve) {
    // Missing values become 0 and surplus ones are ignored, so each frame takes exactly stride
    // floats, which the index arithmetic relies on.
    for (int i = 0; i < stride; ++i) frames.push_back(i < int(values.size()) ? values[size_t(i)] : 0.f);
    curves.push_back(curve);
}

bool spCurveTimeline::sample(float time, float* out) const {
    int frame = 0;
    float percent = 0.f;
    if (!locate(frames, stride, time, &frame, &percent)) return false;
    size_t base = size_t(frame * stride);
    // A percent of 0 also stands for the last frame, which has no successor, so neither the curve
    // nor the next frame is used then.
    float eased = percent > 0.f ? curves[size_t(frame)].apply(percent) : 0.f;
    for (int k = 1; k < stride; ++k) {
        float v0 = frames[base + size_t(k)];
        float v1 = percent > 0.f ? frames[base + size_t(stride + k)] : v0;
        out[k - 1] = v0 + (v1 - v0) * eased;
    }
    return true;
}

void spRotateTimeline::apply(spSkeleton& skeleton, float time, float alpha) const {
    int frame = 0;
    float percent = 0.f;
    if (!locate(frames, stride, time, &frame, &percent)) return;
    float a0 = frames[size_t(frame * 2 + 1)];
    float angle = a0;
    // From 170 to -170 the raw difference is -340, which wraps to 20; halfway on a linear curve
    // the angle is 180, not 0.
    if (percent > 0.f) angle = a0 + wrapDegrees(frames[size_t(frame * 2 + 3)] - a0) * curves[size_t(frame)].apply(percent);
    spBone& bone = skeleton.bones[size_t(boneIndex)];
    float target = bone.data->rotation + angle;
    bone.rotation += wrapDegrees(target - bone.rotation) * alpha;
}

void spTranslateTimeline::apply(spSkeleton& skeleton, float time, float alpha) const {
    float v[2];
    if (!sample(time, v)) return;
    spBone& bone = skeleton.bones[size_t(boneIndex)];
    bone.x += (bone.data->x + v[0] - bone.x) * alpha;
    bone.y += (bone.data->y + v[1] - bone.y) * alpha;
}

void spScaleTimeline::apply(spSkeleton& skeleton, float time, float alpha) const {
    float v[2];
    if (!sample(time, v)) return;
    spBone& bone = skeleton.bones[size_t(boneIndex)];
    // Keys multiply the setup scale, so a key of 1 means the setup size; translation keys are
    // added instead.
    bone.scaleX += (bone.data->scaleX * v[0] - bone.scaleX) * alpha;
    bone.scaleY += (bone.data->scaleY * v[1] - bone.scaleY) * alpha;
}

void spColorTimeline::apply(spSkeleton& skeleton, float time, float alpha) const {
    float v[4];
    if (!sample(time, v)) return;
    Color4F& c = skeleton.slots[size_t(slotIndex)].color;
    c.r += (v[0] - c.r) * alpha;
    c.g += (v[1] - c.g) * alpha;
    c.b += (v[2] - c.b) * alpha;
    c.a += (v[3] - c.a) * alpha;
}

void spAttachmentTimeline::addFrame(float time, const std::string& name) {
    frames.push_back(time);
    attachmentNames.push_back(name);
}

// Alpha is ignored because an attachment cannot be blended: even at the start of a mix the new
// name takes over at once.
void spAttachmentTimeline::apply(spSkeleton& skeleton, float time, float) const {
    int frame = 0;
    float percent = 0.f;
    if (!locate(frames, 1, time, &frame, &percent)) return;
    spSlot& slot = skeleton.slots[size_t(slotIndex)];
    const std::string& name = attachmentNames[size_t(frame)];
    spAttachment* a = name.empty() ? nullptr : skeleton.getAttachment(slotIndex, name);
    if (a != slot.attachment) slot.setAttachment(a);
}

void spAnimation::mix(spSkeleton& skeleton, float time, bool loop, float alpha) const {
    // With duration 1, time 2.5 becomes 0.5, and exactly 1 becomes 0. A zero duration is left out,
    // as fmod by 0 gives NaN.
    if (loop && duration > 0.f) time = std::fmod(time, duration);
    for (const auto& t : timelines) t->apply(skeleton, time, alpha);
}

}  // namespace engine
