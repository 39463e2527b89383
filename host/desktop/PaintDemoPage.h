#pragma once

namespace engine {
class Scene;
}

namespace desktop {

// The paint page of --demo: a craft table with a band poster under a canvas the player rubs into
// view (brushes SOFT, HARD, STAR; modes PAINT, SMOOTH, COLOUR and ERASE at three hardnesses; FILL,
// CLEAR; a coverage meter), a guitarist armature whose shirt and guitar bones are canvases (the
// guitar cut by its body stencil) with MOVE, SIZE and TURN buttons, a bar of tools from
// "demo/paint/PaintTools.csv" on those canvases (BRUSH and ERASER on the shirt, ROLLER on the
// guitar, whose swatches set a flat colour or the flame picture again), and a colouring card
// whose regions a tap picks and a stroke fills.
engine::Scene* createPaintDemoScene();

}  // namespace desktop
