/*
 * Fills closed loops with triangles by feeding them to GLU and collecting what its callbacks
 * report. Tessellate gives GLU the address of a TessellationState, which comes back as the last
 * argument of each callback and leads to the result being built. Points are numbered as they are
 * appended, and that number travels with the vertex, so triangles can be stored as indices.
 */
#include "tools/picturebuilder/Tessellator.h"

#include <GL/glu.h>
#include <deque>

namespace picturebuilder {
namespace {

#ifndef CALLBACK
#define CALLBACK
#endif

struct TessellationState {
    Triangulation* out = nullptr;
    // GLU keeps pointers to the coordinates it was given: stable storage, index in slot 3.
    std::deque<std::array<GLdouble, 4>> vertices;
    bool failed = false;
};

void CALLBACK OnBegin(GLenum, void*) {}
void CALLBACK OnEdgeFlag(GLboolean, void*) {}
void CALLBACK OnEnd(void*) {}

void CALLBACK OnVertex(void* vertex, void* data) {
    auto* state = static_cast<TessellationState*>(data);
    state->out->triangles.push_back(static_cast<int>(static_cast<GLdouble*>(vertex)[3]));
}

void CALLBACK OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** result, void* data) {
    auto* state = static_cast<TessellationState*>(data);
    // Read before the push, so it is the position the new point is about to take.
    const auto index = static_cast<double>(state->out->points.size());
    state->out->points.push_back({coords[0], coords[1]});
    state->vertices.push_back({coords[0], coords[1], 0, index});
    *result = state->vertices.back().data();
}

// An error is only noted here; Tessellate drops the triangles once GLU has finished.
void CALLBACK OnError(GLenum, void* data) {
    static_cast<TessellationState*>(data)->failed = true;
}

} // namespace

Triangulation Tessellate(const std::vector<std::vector<std::array<double, 2>>>& loops) {
    Triangulation result;
    TessellationState state;
    state.out = &result;
    GLUtesselator* tess = gluNewTess();
    if (tess == nullptr) {
        return result;
    }
    using Callback = void(CALLBACK*)();
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&OnBegin));
    // An edge-flag callback makes GLU emit separate triangles only (no fans or strips).
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&OnEdgeFlag));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&OnVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<Callback>(&OnEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&OnCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&OnError));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    // A fixed normal spares GLU from deriving one from the points and settles which way the
    // triangles turn.
    gluTessNormal(tess, 0, 0, 1);
    gluTessBeginPolygon(tess, &state);
    for (const auto& loop : loops) {
        gluTessBeginContour(tess);
        for (const auto& p : loop) {
            const auto index = static_cast<double>(result.points.size());
            result.points.push_back(p);
            state.vertices.push_back({p[0], p[1], 0, index});
            // One array serves as the position (slots 0 to 2) and as the pointer OnVertex gets
            // back.
            gluTessVertex(tess, state.vertices.back().data(), state.vertices.back().data());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    // The points stay on failure; empty triangles are the only sign of it.
    if (state.failed || result.triangles.size() % 3 != 0) {
        result.triangles.clear();
    }
    return result;
}

} // namespace picturebuilder
