#pragma once

#include "engine/base/Quaternion.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/render/AreaIdImage.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Texture;

// Draws many flat, side-by-side mesh renderers (a picture's areas) as one layer composed per pixel:
// an id image made once from their meshes (one member per cell; where meshes overlap the later member
// wins, as painter's order would) and each member's current look, read from its renderer and material
// before each camera draws. Covers are opaque to the cell: no anti-aliased edge lets what is below show
// through, and the triangles inside a mesh leave no seam.
//
// The members keep their renderers, materials and objects; the camera leaves a member to the layer
// (Claims) while the layer can draw it as its own renderer would: same parent, transform and mesh as
// when built, a shader the layer knows, the layer's queue and sorting order, texture coordinates that
// are an affine function of the position. Any other member is drawn by its own renderer that frame.
// Put the layer's object under the members' parent with an identity local transform, on a layer the
// cameras draw.
class AreaLayer : public Renderer, private RasterLayer {
public:
    AreaLayer();
    ~AreaLayer() override;

    // Makes the id image from `members` (MeshRenderers with a MeshFilter mesh, children of this object's
    // parent), `cellSize` world units per cell. Members already in a layer or under another parent are
    // left out. Replaces an earlier build.
    void Build(const std::vector<MeshRenderer*>& members, float cellSize);

    int memberCount() const { return static_cast<int>(_members.size()); }
    int width() const { return _width; }
    int height() const { return _height; }
    float cellSize() const { return _cellSize; }
    // Whether the cells are 32 bits wide (65,535 members or more) rather than 16.
    bool wideCells() const { return _ids.wide(); }
    // The member covering the point (in this object's local space), or -1.
    int MemberAt(Vector2 local) const;
    MeshRenderer* Member(int index) const;
    // Members whose covered cells come within `radius` of `centre` (local space), nearest first, with
    // their distance (0 when the centre is inside).
    std::vector<std::pair<int, float>> MembersWithin(Vector2 centre, float radius) const;

    // Reads every member's look for a camera with `cullingMask`; the camera calls it before it walks
    // the renderers. Kept from the last call while only placements other than the members' changed.
    void Prepare(int cullingMask);
    // Moves on whenever some layer read its members again: what the layers claim may have changed.
    static uint64_t ClaimsVersion();
    // After Prepare: the layer draws this renderer (the renderer must not draw itself).
    bool Claims(const Renderer& renderer) const;

    bool LocalBounds(Bounds& bounds) const override;
    void Draw(Rasterizer& raster, const Matrix4x4& toPixels, const PixelRect& clip) const override;

    // Layers enabled and active in the hierarchy.
    static const std::vector<AreaLayer*>& All();
    // Tests: draws every row by the per-pixel walk when false (the rows of an unrotated view otherwise
    // find their cell columns once per tile).
    static void SetAlignedRowsForTesting(bool enabled);
    // Tests: areas drawn so far by the aligned rows, and those of them that painted the artwork too.
    static uint64_t AlignedAreas();
    static uint64_t AlignedAreasWithArtwork();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // What it draws follows its members' renderers, materials and meshes and its build.
    bool NotesChanges() const override { return true; }

private:
    // How a member shades its cells this frame.
    struct Look {
        ShaderKind shader = ShaderKind::UnlitColor;
        bool shown = false;
        bool repeat = false;
        bool bilinear = false;
        float tint[4] = {1, 1, 1, 1};
        float opacity = 1;
        const Color32* texels = nullptr;
        int texWidth = 0;
        int texHeight = 0;
        // Texture coordinates from cell coordinates, material scale and offset included:
        // u = uv[0] * x + uv[1] * y + uv[2], v = uv[3] * x + uv[4] * y + uv[5].
        float uv[6] = {0, 0, 0, 0, 0, 0};
        // Covers what is below completely.
        bool opaque = false;
        // Draws a run of pixels [x0, x1) of `row` whose first pixel centre lies at cell position (gx, gy);
        // `step` is the cell step per pixel (x, y). Chosen for the shader and sampling when read.
        void (*drawRun)(const Look& look, Color32* row, int x0, int x1, float gx, float gy,
                        const float step[2]) = nullptr;
    };
    struct MemberState {
        Ref<MeshRenderer> renderer;
        Ref<MeshFilter> filter;
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
        // Mesh texture coordinates from cell coordinates; false when they are not affine.
        bool affineUv = false;
        float meshUv[6] = {0, 0, 0, 0, 0, 0};
        bool hasColours = false;
        // The material last read, to skip reading an unchanged one.
        const Material* material = nullptr;
        uint64_t materialVersion = 0;
        bool materialDrawable = false;
        std::shared_ptr<Texture> texture;
        Look look;
        bool claimed = false;
    };

    template <ShaderKind K, bool Repeat, bool Bilinear>
    static void DrawRunAs(const Look& look, Color32* row, int x0, int x1, float gx, float gy,
                          const float step[2]);
    static decltype(Look::drawRun) RunFor(ShaderKind kind, bool repeat, bool bilinear);
    void DrawArea(const RenderSurface& surface, const PixelRect& area) const override;
    bool TakesUnderlay() const override { return true; }
    void DrawAreaOver(const RenderSurface& surface, const PixelRect& area,
                      const RasterUnderlay& under) const override;
    bool MarkOpaque(const RenderSurface& surface, const PixelRect& area, const PixelRect& tile,
                    uint8_t* hidden) const override;
    // DrawArea and MarkOpaque over cells of one width; `cachedIds`: the tile's ids MarkOpaque kept, or null;
    // `under`: the quad to paint below the looks that do not cover (DrawAreaOver), or null.
    template <typename Cell>
    void DrawRows(const Cell* cells, const RenderSurface& surface, const PixelRect& area,
                  const std::vector<uint32_t>* cachedIds, const RasterUnderlay* under) const;
    // DrawRows of a view whose rows run along the cells' rows (and, when given, the artwork's texel rows):
    // every row of `area` meets the same cell columns, so they are found once. False (nothing drawn) when
    // the view or the underlay does not allow it.
    template <typename Cell>
    bool DrawAlignedRows(const Cell* cells, const RenderSurface& surface, const PixelRect& area,
                         const std::vector<uint32_t>* cachedIds, const RasterUnderlay* under) const;
    template <typename Cell>
    [[gnu::always_inline]] inline void
    PrefetchRowsAhead(const Cell* cells, int y, const Color32* pixels, int count, int cellLo, int cellHi,
                      const RasterUnderlay* under, int texelLo, int texelHi) const;
    template <typename Cell>
    bool MarkRows(const Cell* cells, const PixelRect& area, const PixelRect& tile, uint8_t* hidden,
                  uint32_t* tileIds) const;
    uint64_t ContentVersion() const override { return _contentVersion; }
    void Clear();
    void ReadLooks(int cullingMask);
#ifndef NDEBUG
    // Reads the looks afresh and stops when they differ from the kept ones.
    void CheckKeptLooks(int cullingMask);
#endif
    void ReadMaterial(MemberState& member, const Material& material);
    bool SamePlace(const MemberState& member) const;
    bool SamePlaceAsBuilt() const;
    static void FitTexturePlane(MemberState& member, const std::vector<Vector2>& cells,
                                const std::vector<Vector2>& uvs);

    // What the looks were last read for: the content generation, culling mask, parent and its
    // children's placements.
    struct PreparedKey {
        uint64_t content = 0;
        int cullingMask = 0;
        const Transform* parent = nullptr;
        uint64_t placements = 0;
        bool operator==(const PreparedKey&) const = default;
    };
    PreparedKey _prepared;
    bool _preparedKnown = false;
    // The layer bits of the layer's object and its members when last read.
    uint32_t _layersSeen = 0;

    std::vector<MemberState> _members;
    std::vector<Look> _looks;
    // Per cell id (member index + 1): 1 when that member's look covers what is below completely.
    std::vector<uint8_t> _covers;
    // Member index + 1 per cell, 0 for none; row 0 at the bottom.
    AreaIdImage _ids;
    int _width = 0;
    int _height = 0;
    float _cellSize = 0.01f;
    Vector2 _origin;
    Vector3 _buildPosition;
    Quaternion _buildRotation;
    Vector3 _buildScale;
    float _depth = 0;
    bool _registered = false;
    std::shared_ptr<Material> _ownMaterial;
    // Cell coordinates from surface pixels, set by Draw for the DrawArea calls of the same flush.
    mutable float _toCells[6] = {0, 0, 0, 0, 0, 0};
    // Unique per Draw, so cells kept for a tile are never taken for another draw's.
    mutable uint64_t _drawGeneration = 0;
    // A digest of the looks read by Prepare (0: a texture that does not track its pixels), and of
    // them with the placement of the last Draw.
    uint64_t _looksDigest = 0;
    uint64_t _buildSerial = 0;
    mutable uint64_t _contentVersion = 0;
};

} // namespace engine
