#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct spSkeleton;

// Keyed values of one bone or slot over time. apply() poses the skeleton at `time` (seconds
// into the animation, after looping); alpha < 1 moves the current pose only that part of the
// way (used while mixing one animation into another).
struct spTimeline {
    virtual ~spTimeline() = default;
    virtual void apply(spSkeleton& skeleton, float time, float alpha) const = 0;
    virtual float getDuration() const = 0;
};

// How values change between a key frame and the next: straight, held until the next frame,
// or along a cubic Bezier from (0, 0) to (1, 1) through (cx1, cy1) and (cx2, cy2).
struct spCurve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0.f, cy1 = 0.f, cx2 = 1.f, cy2 = 1.f;
    // The eased share (0..1) for a time share between the two frames.
    float apply(float percent) const;
};

// Frames of `stride` floats each: time, then the values.
struct spCurveTimeline : spTimeline {
    explicit spCurveTimeline(int stride_) : stride(stride_) {}
    const int stride;
    std::vector<float> frames;
    std::vector<spCurve> curves;  // one per frame: from it to the next
    int getFrameCount() const { return int(frames.size()) / stride; }
    void addFrame(const std::vector<float>& values, const spCurve& curve = {});
    float getDuration() const override { return frames.empty() ? 0.f : frames[frames.size() - size_t(stride)]; }

protected:
    // The frame values at time, interpolated into out (stride - 1 values); false before the
    // first frame.
    bool sample(float time, float* out) const;
};

// Angle (degrees) added to the bone's setup rotation; turns the short way between frames.
struct spRotateTimeline : spCurveTimeline {
    spRotateTimeline() : spCurveTimeline(2) {}
    int boneIndex = 0;
    void apply(spSkeleton& skeleton, float time, float alpha) const override;
};

// Offset added to the bone's setup position.
struct spTranslateTimeline : spCurveTimeline {
    spTranslateTimeline() : spCurveTimeline(3) {}
    int boneIndex = 0;
    void apply(spSkeleton& skeleton, float time, float alpha) const override;
};

// Factors on the bone's setup scale.
struct spScaleTimeline : spCurveTimeline {
    spScaleTimeline() : spCurveTimeline(3) {}
    int boneIndex = 0;
    void apply(spSkeleton& skeleton, float time, float alpha) const override;
};

// The slot's colour, r, g, b, a from 0 to 1.
struct spColorTimeline : spCurveTimeline {
    spColorTimeline() : spCurveTimeline(5) {}
    int slotIndex = 0;
    void apply(spSkeleton& skeleton, float time, float alpha) const override;
};

// Which attachment the slot shows from each frame on (held, never mixed); an empty name shows
// nothing.
struct spAttachmentTimeline : spTimeline {
    int slotIndex = 0;
    std::vector<float> frames;
    std::vector<std::string> attachmentNames;
    void addFrame(float time, const std::string& name);
    void apply(spSkeleton& skeleton, float time, float alpha) const override;
    float getDuration() const override { return frames.empty() ? 0.f : frames.back(); }
};

struct spAnimation {
    std::string name;
    float duration = 0.f;
    std::vector<std::unique_ptr<spTimeline>> timelines;

    // Poses the skeleton at time; looping wraps time into the duration.
    void apply(spSkeleton& skeleton, float time, bool loop) const { mix(skeleton, time, loop, 1.f); }
    void mix(spSkeleton& skeleton, float time, bool loop, float alpha) const;
};

}  // namespace engine
