#pragma once
#include <string>

#include "ClassBootLoader.h"
#include "Logic_MakeUp.h"
#include "SmearBone.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Armature;
}  // namespace engine

// Paints the chosen item's picture, makeup/<target path>/<index>.png, onto one bone along the
// tool's path. From the refresh on, the bone shows an empty canvas in place of its display; a new
// index takes effect at the next press, and strokes already painted keep the picture they had.
// The make-up scene reads the canvas and the paint path to prepare the canvas itself.
class Logic_10 : public Logic_MakeUp {
public:
    static Logic_10* createRuntime();
    bool init() override;
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void clearResults() override;
    void updateIndex(long index) override;

    // makeup/<folder>/<index>.png, whatever the folder's length.
    static std::string paintPathFor(const std::string& folder, long index);

    SmearBone* getCanvas() const { return _canvas.get(); }
    const std::string& getPaintPath() const { return _paintPath; }
    engine::Armature* getArmature() const { return _armature; }

    static ClassBootLoader<Logic_10>* Logic_10gd;

protected:
    // The refresh's steps after the base's, with the picture the canvas is made for: the model,
    // the bone, then the canvas the bone shows or a new empty one. For the game logics that
    // build their picture path in another form.
    void setUpCanvas(const std::string& paintPath);
    // The canvas the bone shows now, held from here on; when asked, a bone that shows none gets
    // a new empty one (as at the refresh). Null without one.
    SmearBone* shownCanvas(bool makeWhenNone);

    engine::Armature* _armature = nullptr;  // the bean's target; the scene owns it
    // Counted: a display the bone replaced must not leave this logic with freed memory.
    engine::RefPtr<SmearBone> _canvas;
    std::string _paintPath;
};
