/*
 * Draws a node's content into a texture and then shows that texture on a mesh whose vertices can
 * be moved. init makes the texture, two copies of the vertices (current and original) and the
 * triangle indices, which stay fixed afterwards. beforeDraw redirects the queued commands to the
 * texture, and afterDraw ends that and queues the mesh. The two must be called in pairs with the
 * same matrix, since they push and pop both the render target and the projection.
 */
#include "engine/effects/Grid3D.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Director.h"
#include "engine/2d/RenderTexture.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"

namespace engine {

Grid3D* Grid3D::create(const Size& gridSize, const Rect& rect) { return createObject<Grid3D>(gridSize, rect); }

bool Grid3D::init(const Size& gridSize, const Rect& rect) {
    // Fractions are cut, so 12.7 gives 12 tiles. The lower bound avoids dividing by zero below,
    // and the upper one gives at most 201 · 201 = 40401 vertices, which 16-bit indices can
    // address.
    _columns = std::clamp(static_cast<int>(gridSize.width), 1, 200);
    _rows = std::clamp(static_cast<int>(gridSize.height), 1, 200);
    _gridSize = Size(float(_columns), float(_rows));
    _rect = rect;
    if (rect.size.width <= 0.f || rect.size.height <= 0.f) {
        ENGINE_LOGE("Grid3D: empty rectangle");
        return false;
    }
    // The texture has the screen's resolution for the rectangle.
    float sx = 1.f, sy = 1.f;
    if (GLView* view = Director::getInstance()->getOpenGLView()) sx = view->getScaleX(), sy = view->getScaleY();
    _target = RenderTexture::create(static_cast<int>(std::ceil(rect.size.width * sx)),
                                    static_cast<int>(std::ceil(rect.size.height * sy)), Texture2D::PixelFormat::RGBA8888,
                                    GL_DEPTH24_STENCIL8_OES);
    if (!_target) return false;

    // One more vertex than tiles each way, stored row by row from the bottom: 4 × 3 tiles need 5 ·
    // 4 = 20.
    const size_t count = static_cast<size_t>(_columns + 1) * (_rows + 1);
    _originalVertices.resize(count);
    for (int j = 0; j <= _rows; ++j)
        for (int i = 0; i <= _columns; ++i)
            _originalVertices[j * (_columns + 1) + i] =
                Vec3(rect.origin.x + rect.size.width * i / _columns, rect.origin.y + rect.size.height * j / _rows, 0.f);
    _vertices = _originalVertices;
    _indices.clear();
    for (int j = 0; j < _rows; ++j)
        for (int i = 0; i < _columns; ++i) {
            // Corners of the tile: a lower left, b lower right, c upper left, d upper right. With
            // 4 columns, tile (1, 0) has a = 1, b = 2, c = 6, d = 7 and gives the triangles 1, 2,
            // 7 and 1, 7, 6.
            const uint16_t a = static_cast<uint16_t>(j * (_columns + 1) + i), b = static_cast<uint16_t>(a + 1);
            const uint16_t c = static_cast<uint16_t>(a + _columns + 1), d = static_cast<uint16_t>(c + 1);
            _indices.insert(_indices.end(), {a, b, d, a, d, c});
        }
    return true;
}

Grid3D::~Grid3D() = default;

int Grid3D::index(const Vec2& pos) const {
    const int i = static_cast<int>(pos.x), j = static_cast<int>(pos.y);
    // The last column and row are valid, because these are vertices and not tiles.
    if (i < 0 || j < 0 || i > _columns || j > _rows) return -1;
    return j * (_columns + 1) + i;
}

Vec3 Grid3D::getVertex(const Vec2& pos) const {
    const int k = index(pos);
    return k < 0 ? Vec3() : _vertices[k];
}

Vec3 Grid3D::getOriginalVertex(const Vec2& pos) const {
    const int k = index(pos);
    return k < 0 ? Vec3() : _originalVertices[k];
}

void Grid3D::setVertex(const Vec2& pos, const Vec3& vertex) {
    const int k = index(pos);
    if (k >= 0) _vertices[k] = vertex;
}

void Grid3D::reset() { _vertices = _originalVertices; }

void Grid3D::beforeDraw(Renderer* renderer, const Mat4& nodeToWorld) {
    // Commands are queued in world space: the pass's projection takes world points back into the
    // node's space and puts the rectangle on the texture.
    const Mat4 toTexture = Mat4::orthographic(_rect.getMinX(), _rect.getMaxX(), _rect.getMinY(), _rect.getMaxY(), -1024, 1024);
    RenderTarget target;
    target.framebuffer = _target->getFramebuffer();
    target.viewportWidth = _target->getPixelsWide();
    target.viewportHeight = _target->getPixelsHigh();
    target.projection = toTexture * nodeToWorld.getInversed();
    // Scissor boxes (world points) map through the node's scale and position to texture pixels.
    const AffineTransform t = nodeToWorld.toAffine();
    const Vec2 pixelScale(target.viewportWidth / _rect.size.width, target.viewportHeight / _rect.size.height);
    // A scale of zero is replaced by 1 to keep the divisions below finite.
    const float ax = t.a != 0.f ? t.a : 1.f, ay = t.d != 0.f ? t.d : 1.f;
    target.pointScale = Vec2(pixelScale.x / ax, pixelScale.y / ay);
    // For a node at x = 100 with scale 2, and a rectangle from 0 to 50 on 100 pixels, pixelScale
    // is 2, pointScale 1 and the origin −100. World x 120 is 10 in the node and lands on pixel 20.
    target.pointOrigin = Vec2(-(t.tx / ax + _rect.getMinX()) * pixelScale.x, -(t.ty / ay + _rect.getMinY()) * pixelScale.y);
    target.hasStencil = true;
    renderer->pushRenderTarget(target);
    // Cleared to transparent, so places where the node draws nothing stay see-through on the mesh.
    renderer->addClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, Color4F(0, 0, 0, 0));
    Director* director = Director::getInstance();
    // The Director's stack must agree with the target's projection while the children draw.
    // afterDraw pops it again.
    director->pushMatrix(MatrixStackType::PROJECTION);
    director->loadMatrix(MatrixStackType::PROJECTION, target.projection);
}

void Grid3D::afterDraw(Renderer* renderer, const Mat4& nodeToWorld) {
    Director::getInstance()->popMatrix(MatrixStackType::PROJECTION);
    // Has to come before the mesh is queued, or the mesh would be drawn into the very texture it
    // shows.
    renderer->popRenderTarget();

    std::vector<V3F_C4B_T2F> mesh(_vertices.size());
    for (int j = 0; j <= _rows; ++j)
        for (int i = 0; i <= _columns; ++i) {
            const size_t k = static_cast<size_t>(j) * (_columns + 1) + i;
            // Rendered rows start at the bottom: v grows upwards with j.
            mesh[k] = {_vertices[k], Color4B(255, 255, 255, 255),
                       {static_cast<float>(i) / _columns, static_cast<float>(j) / _rows}};
        }
    DrawMaterial material;
    material.texture = _target->getSprite()->getTexture();
    material.programState =
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    material.blend = BlendFunc::ALPHA_PREMULTIPLIED;
    material.depthTest = true;
    // Depth left by earlier drawing must not hide the mesh, whose own folds are then sorted out by
    // the depth test.
    renderer->addClear(GL_DEPTH_BUFFER_BIT, Color4F(0, 0, 0, 0));
    renderer->addTriangles(material, mesh.data(), mesh.size(), _indices.data(), _indices.size(), nodeToWorld);
}

}  // namespace engine
