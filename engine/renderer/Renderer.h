#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Mat4.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/Types.h"

namespace engine {

class GLView;

// Where a group of commands draws: a framebuffer, its viewport and projection, and how points
// map to its pixels (for scissor boxes): pixel = pointOrigin + point * pointScale.
struct RenderTarget {
    GLuint framebuffer = 0;
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    Mat4 projection;
    Vec2 pointOrigin;
    Vec2 pointScale{1.f, 1.f};
    bool hasStencil = false;
};

// What a textured draw is drawn with; draws with equal materials queued one after another
// become one draw call.
struct DrawMaterial {
    Texture2D* texture = nullptr;          // unit 0, sampled through u_texture; null for none
    GLProgramState* programState = nullptr;  // required
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    // Depth-tested (less or equal) with depth writes, for meshes that fold over themselves; the
    // caller clears the depth buffer first.
    bool depthTest = false;
};

// Queues draw commands in scene order and runs them on render(). Quads and triangles are
// transformed to world space when queued and batched by texture, program (with its uniform
// values) and blend function. Custom commands run a function at their place in the order;
// render-target groups redirect what lies between push and pop. render() may be called at
// any time ("render now"), also from inside a custom command.
//
// Global z: every command carries the global z-order in force when it was queued (the visiting
// node's). Each render() draws by ascending global z, equal values in queue order, so a node
// raised above the others draws after all of them wherever it sits in the tree. A group (a
// render target between push and pop, or pushGroup ... popGroup) is ordered as one command, at
// the global z in force when it was opened, and its own commands are ordered among themselves:
// what is drawn into a target, or between the set-up and the restore of a clipping node, stays
// there. Draws that become neighbours by this order are still one draw call when their
// materials agree.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The view whose screen is the bottom target (not owned).
    void setGLView(GLView* view) { _glView = view; }
    GLView* getGLView() const { return _glView; }

    // --- queueing ---------------------------------------------------------------------
    void addQuads(const DrawMaterial& material, const V3F_C4B_T2F_Quad* quads, size_t count, const Mat4& transform);
    // Indices are relative to the vertices given.
    void addTriangles(const DrawMaterial& material, const V3F_C4B_T2F* vertices, size_t vertexCount,
                      const uint16_t* indices, size_t indexCount, const Mat4& transform);
    void addCustomCommand(std::function<void()> fn);
    // The same for a function whose effect depends on `state` alone (a scissor box, a flag):
    // frames queueing it with equal state (compared as bytes) may count as unchanged, which a
    // frame with a stateless custom command never does.
    template <typename State>
    void addCustomCommand(std::function<void()> fn, const State& state) {
        static_assert(std::is_trivially_copyable_v<State> && sizeof(State) <= kCustomStateBytes,
                      "a custom command's state is a small plain value");
        addCustomCommandWithState(std::move(fn), &state, sizeof(State));
    }
    static constexpr size_t kCustomStateBytes = 32;
    // Clears the target current at that point (whole target: no scissor).
    void addClear(GLbitfield mask, const Color4F& color, float depth = 1.f, int stencil = 0);
    void pushRenderTarget(const RenderTarget& target);
    void popRenderTarget();
    // Target groups pushed and not yet popped (while queueing).
    int getOpenTargetGroupCount() const { return _openTargetGroups; }
    // A group that only orders: what lies between push and pop is ordered by global z among
    // itself and goes, as a whole, where the group's own global z puts it.
    void pushGroup();
    void popGroup();
    // The global z-order given to commands queued from now on (0 when nothing set it).
    void setGlobalZOrder(float z) { _globalZ = z; }
    float getGlobalZOrder() const { return _globalZ; }

    // Runs everything queued, in order.
    void render();
    // Drops what is queued without drawing it.
    void discardQueue();
    size_t getQueuedCommandCount() const { return _levels.back().queue.size() - _levels.back().next; }
    bool isRendering() const { return _renderDepth > 0; }

    // --- frames ---------------------------------------------------------------------------
    // Top-level render() runs so far (a render inside a custom command belongs to its run).
    unsigned long long getRenderPassCount() const { return _renderPasses; }
    // Whether what is queued is exactly what the last top-level render() ran, on the same
    // screen target: the same commands in the same order with the same materials, uniform
    // values, vertices, indices and custom-command states, so drawing it again would give the
    // same picture. A queue with a stateless custom command or a render-target group (whose
    // target may build up) never matches.
    bool queueMatchesLastFrame();

    // --- statistics ----------------------------------------------------------------------
    unsigned long long getDrawCallCount() const { return _drawCalls; }
    unsigned long long getDrawnVertexCount() const { return _drawnVertices; }
    unsigned long long getFramebufferBindCount() const { return _framebufferBinds; }
    void resetStatistics() { _drawCalls = _drawnVertices = _framebufferBinds = 0; }

    // --- while rendering (inside custom commands) ---------------------------------------
    const RenderTarget& getCurrentTarget();
    // Binds the current target's framebuffer and viewport if they are not bound.
    void bindCurrentTarget();
    // Stencil bits in use by clipping on the current target (clipping nodes nest by one each).
    int getStencilLayer() const { return _stack.empty() ? 0 : _stack.back().stencilLayer; }
    void setStencilLayer(int layer) {
        if (!_stack.empty()) _stack.back().stencilLayer = layer;
    }
    // Forget cached GL bindings (after GL calls made behind the renderer's back).
    void invalidateStateCache();

private:
    struct Batch {
        RefPtr<Texture2D> texture;
        RefPtr<GLProgram> program;
        std::shared_ptr<const UniformValues> uniforms;
        BlendFunc blend;
        bool depthTest = false;
        bool opaque = true;  // every fragment comes out with full alpha (see drawBatch)
        uint32_t vertexStart = 0, vertexCount = 0;
        uint32_t indexStart = 0, indexCount = 0;
    };
    struct Custom {
        std::function<void()> fn;
        bool hasState = false;
        uint64_t state[kCustomStateBytes / 8] = {};
    };
    void addCustomCommandWithState(std::function<void()> fn, const void* state, size_t size);
    struct Clear {
        GLbitfield mask;
        Color4F color;
        float depth;
        int stencil;
    };
    struct PushTarget {
        RenderTarget target;
    };
    struct PopTarget {};
    struct BeginGroup {};
    struct EndGroup {};
    using Command = std::variant<Batch, Custom, Clear, PushTarget, PopTarget, BeginGroup, EndGroup>;
    struct Entry {
        Command command;
        float globalZ = 0.f;
    };

    struct ActiveTarget {
        RenderTarget target;
        unsigned long long projectionId = 0;
        int stencilLayer = 0;
    };

    Batch* batchFor(const DrawMaterial& material, size_t vertexCount);
    void queue(Command command) {
        ++_queueVersion;
        _levels.back().queue.push_back(Entry{std::move(command), _globalZ});
    }
    static bool opaqueMaterial(const DrawMaterial& material);
    // Whether a batch paints every screen pixel with full alpha, and with one colour.
    enum class Cover { None, Opaque, OneColour };
    Cover coverage(const Batch& batch, Color4F* colour);
    // What a queue draws, as compared between frames.
    struct FrameRecord {
        std::vector<uint64_t> words;
        std::vector<V3F_C4B_T2F> vertices;
        std::vector<uint16_t> indices;
        bool comparable = false;
    };
    void recordQueue(FrameRecord& out);
    void execute(Command& command);
    void drawBatch(const Batch& batch, const V3F_C4B_T2F* vertices, const uint16_t* indices);
    void ensureBottomTarget();
    RenderTarget screenTarget() const;
    void useProgram(GLProgram* program);
    void bindTexture(GLuint unit, GLuint name);
    void applyUniforms(GLProgram* program, const UniformValues* values);

    GLView* _glView = nullptr;
    // Commands queued while a custom command runs belong at its place: they go to a level of
    // their own, run by a render() inside the command or right after it.
    struct Level {
        std::vector<Entry> queue;
        size_t next = 0;
    };
    std::vector<Level> _levels{1};
    void runLevel(size_t level);
    // Puts what is left to run of the level in global-z order; false when it was in order.
    bool orderLevel(Level& level);
    void orderGroup(std::vector<Entry>& in, size_t begin, size_t end, std::vector<Entry>& out);
    static bool opensGroup(const Command& c);
    static bool closesGroup(const Command& c);
    // Draws the batch at `at` together with the neighbours that share its material; returns the
    // index after the last one drawn.
    size_t drawMergedBatches(Level& level, size_t at);
    float _globalZ = 0.f;
    std::vector<V3F_C4B_T2F> _mergedVertices;
    std::vector<uint16_t> _mergedIndices;
    std::vector<V3F_C4B_T2F> _vertices;
    std::vector<uint16_t> _indices;
    int _renderDepth = 0;
    int _openTargetGroups = 0;
    unsigned long long _renderPasses = 0;
    unsigned long long _queueVersion = 0;      // changes with every command queued or dropped
    unsigned long long _candidateVersion = ~0ull;
    FrameRecord _lastFrame;   // what the last top-level render() ran
    FrameRecord _candidate;   // what the queue held when last compared

    std::vector<ActiveTarget> _stack;
    std::vector<bool> _stackStencil;  // stencil test of the outer target, per pushed target
    unsigned long long _projectionCounter = 0;

    // GL state cache
    GLuint _vbo = 0, _ibo = 0;
    bool _cacheValid = false;
    GLuint _boundProgram = 0;
    GLuint _boundTextures[16] = {};
    GLuint _activeUnit = 0;
    BlendFunc _blend;
    bool _blending = true;
    bool _attribsReady = false;
    long long _boundFramebuffer = -1;
    int _viewport[4] = {-1, -1, -1, -1};

    unsigned long long _drawCalls = 0;
    unsigned long long _drawnVertices = 0;
    unsigned long long _framebufferBinds = 0;
};

}  // namespace engine
