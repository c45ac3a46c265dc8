/*
 * Composes many flat meshes into one picture by looking up, for each pixel, which member owns the
 * cell under it and shading that pixel with the member's look. Prepare has to run before a camera
 * draws: it decides which members the layer takes over and stores their looks, cover flags and a
 * digest. Draw then inverts the placement into a pixel-to-cell map and queues the layer with the
 * rasterizer. The rasterizer calls back per tile, with MarkOpaque first recording ids that a
 * DrawArea on the same thread can reuse. Those callbacks read the looks and the map left by the
 * earlier steps, so neither may change in between.
 */
#include "engine/render/AreaLayer.h"

#include "engine/base/Log.h"
#include "engine/render/AreaLayerKernels.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelShading.h"
#include "engine/render/PixelVector.h"
#include "engine/scene/DrawnChanges.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// A function-local static is built on first use, so a layer created during static initialisation
// still finds a constructed list.
std::vector<AreaLayer*>& Registry() {
    static std::vector<AreaLayer*> registry;
    return registry;
}

// Decides whether the layer may stand in for a member's own renderer. A new shader kind needs a
// case here and another in RunFor, otherwise the member stays with its renderer.
bool DrawableShader(ShaderKind kind, bool hasColours) {
    switch (kind) {
    case ShaderKind::UnlitColor:
    case ShaderKind::UnlitTexture:
    case ShaderKind::UnlitTransparent:
    case ShaderKind::PatternView:
    case ShaderKind::NumbersView:
    case ShaderKind::SelectionView:
        return true;
    case ShaderKind::SpritesDefault:
    case ShaderKind::UIDefault:
        // Vertex colours vary within a mesh; the layer keeps one look per member.
        return !hasColours;
    case ShaderKind::DistanceFieldLineArt:
        // Line art is drawn over the layer, never as an area.
        return false;
    }
    return false;
}

bool UsesTexture(ShaderKind kind) {
    return kind != ShaderKind::UnlitColor && kind != ShaderKind::NumbersView;
}

// The cell ids MarkOpaque read for a tile, kept for the DrawArea of that tile, which follows on the same
// thread.
struct TileIds {
    // Compared with this and never dereferenced, so a stale pointer does no harm. The generation
    // tells apart two draws, or two layers that happened to get the same address.
    const void* layer = nullptr;
    uint64_t generation = 0;
    PixelRect area;
    std::vector<uint32_t> ids;
};
thread_local TileIds t_tileIds;
// Shared by all layers, so a number handed to one Draw is not given to another layer's Draw.
std::atomic<uint64_t> g_drawGenerations{0};
// Moves on whenever a layer reads its members' looks again, so what it claims may differ.
uint64_t g_claimsVersion = 1;

// FNV-1a over the bytes of values: a digest to tell one frame's looks from the next.
struct Digest {
    uint64_t value = 14695981039346656037ull;
    template <typename T>
    void Add(const T& x) {
        // Hashes the object representation, so T must be trivially copyable and free of padding,
        // whose bytes could differ between equal values. An array passed whole adds all its
        // elements; a pointer adds its address, not what it points to.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &x, sizeof(T));
        for (unsigned char b : bytes) {
            value = (value ^ b) * 1099511628211ull;
        }
    }
};

// Textures larger than this are taken as translucent rather than scanned each frame.
constexpr int64_t MaxScannedTexels = int64_t(1) << 20;

// Answers whether a look leaves nothing of what is below visible. A wrong true would make the
// rasterizer skip pixels that should show through, so each doubtful case answers false. The
// textures list remembers verdicts by texel pointer, so members sharing a texture cost one scan.
template <typename LookT>
bool OpaqueLook(const LookT& look, std::vector<std::pair<const Color32*, bool>>& textures) {
    // These two kinds count as covering whatever alpha their tint carries.
    if (look.shader == ShaderKind::UnlitColor || look.shader == ShaderKind::UnlitTexture) {
        return true;
    }
    const float opacity = look.shader == ShaderKind::PatternView || look.shader == ShaderKind::NumbersView
                              ? look.opacity
                              : 1.0f;
    if (look.tint[3] < 1.0f || opacity < 1.0f) {
        return false;
    }
    // Without texels DrawRunAs shades from plain white, so the tint and opacity tested above
    // settle the answer.
    if (!UsesTexture(look.shader) || !look.texels) {
        return true;
    }
    // DrawRunAs leaves the sample fully transparent where a bilinear coordinate is not finite, so
    // such a look cannot promise to cover.
    for (float k : look.uv) {
        if (!std::isfinite(k)) {
            return false;
        }
    }
    for (const auto& [texels, opaque] : textures) {
        if (texels == look.texels) {
            return opaque;
        }
    }
    // The product is taken in 64 bits because 65536 by 65536 would overflow an int. A 1024 by 1024
    // texture is exactly at the limit and is still scanned; 2048 by 1024 is not, and an empty one
    // counts as translucent.
    const int64_t count = int64_t(look.texWidth) * look.texHeight;
    bool opaque = count > 0 && count <= MaxScannedTexels;
    for (int64_t i = 0; opaque && i < count; ++i) {
        opaque = look.texels[i].a == 255;
    }
    textures.emplace_back(look.texels, opaque);
    return opaque;
}

} // namespace

// The layer carries a material from the start because ReadMaterial dereferences sharedMaterial()
// to compare render queues. Setting another material on the layer therefore changes which members
// it can take.
AreaLayer::AreaLayer() {
    _ownMaterial = Object::Create<Material>(Shader::Get(ShaderKind::PatternView));
    SetSharedMaterial(_ownMaterial);
}

AreaLayer::~AreaLayer() {
    Clear();
    // Does nothing if OnDisable already took the layer out, and keeps a dangling pointer from
    // staying in the list if it did not.
    std::erase(Registry(), this);
}

const std::vector<AreaLayer*>& AreaLayer::All() {
    return Registry();
}

void AreaLayer::OnEnable() {
    Renderer::OnEnable();
    if (!_registered) {
        Registry().push_back(this);
        _registered = true;
    }
}

// The members stay attached, but with _registered false Claims refuses them all, so they go back
// to drawing themselves until the layer is enabled again.
void AreaLayer::OnDisable() {
    Renderer::OnDisable();
    std::erase(Registry(), this);
    _registered = false;
}

void AreaLayer::OnDestroy() {
    Clear();
}

// Detaches the members and empties the image. It may run twice, from OnDestroy and then the
// destructor, as the second pass finds no members.
void AreaLayer::Clear() {
    for (MemberState& member : _members) {
        // A renderer may be gone, or may point to another layer by now; its back link is reset
        // only while it still names this one.
        if (MeshRenderer* renderer = member.renderer.Get(); renderer && renderer->_areaLayer == this) {
            renderer->_areaLayer = nullptr;
            renderer->_areaSlot = -1;
        }
    }
    _members.clear();
    _looks.clear();
    _ids.Clear();
    _width = _height = 0;
}

MeshRenderer* AreaLayer::Member(int index) const {
    return index >= 0 && index < memberCount() ? _members[static_cast<size_t>(index)].renderer.Get()
                                               : nullptr;
}

int AreaLayer::MemberAt(Vector2 local) const {
    const float fx = (local.x - _origin.x) / _cellSize;
    const float fy = (local.y - _origin.y) / _cellSize;
    // Written as a negated conjunction so that NaN fails as well. It must precede the casts, which
    // would otherwise turn -0.3 into column 0.
    if (!(fx >= 0 && fy >= 0 && fx < _width && fy < _height)) {
        return -1;
    }
    return static_cast<int>(_ids.At(static_cast<size_t>(fy) * _width + static_cast<size_t>(fx))) - 1;
}

std::vector<std::pair<int, float>> AreaLayer::MembersWithin(Vector2 centre, float radius) const {
    std::vector<std::pair<int, float>> found;
    // The negated test turns away a NaN radius along with negative ones.
    if (_ids.empty() || !(radius >= 0)) {
        return found;
    }
    const float cx = (centre.x - _origin.x) / _cellSize;
    const float cy = (centre.y - _origin.y) / _cellSize;
    const float r = radius / _cellSize;
    // The search box is clipped to the image, so a circle wholly outside leaves an empty range and
    // the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - r)));
    const int x1 = std::min(_width - 1, static_cast<int>(std::floor(cx + r)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - r)));
    const int y1 = std::min(_height - 1, static_cast<int>(std::floor(cy + r)));
    // Nearest distance from the centre to each member's cells (a cell is its square).
    std::vector<std::pair<int, float>> best;
    for (int y = y0; y <= y1; ++y) {
        // Distance from the centre to the cell's square along y, zero when the centre lies within
        // the row. For cy 2.5, row 4 gives 4 - 2.5 = 1.5, row 2 gives 0, and row 0 gives 2.5 - 1 =
        // 1.5.
        const float dy = std::max({float(y) - cy, cy - float(y + 1), 0.0f});
        for (int x = x0; x <= x1; ++x) {
            const uint32_t id = _ids.At(static_cast<size_t>(y) * _width + x);
            if (id == 0) {
                continue;
            }
            const float dx = std::max({float(x) - cx, cx - float(x + 1), 0.0f});
            const float d = std::sqrt(dx * dx + dy * dy);
            // The box has corners that the circle does not reach.
            if (d > r) {
                continue;
            }
            const int member = static_cast<int>(id) - 1;
            auto it =
                std::find_if(best.begin(), best.end(), [&](const auto& e) { return e.first == member; });
            if (it == best.end()) {
                best.emplace_back(member, d);
            } else if (d < it->second) {
                it->second = d;
            }
        }
    }
    // Distances were measured in cells up to here; callers get them in the units of the radius
    // they passed.
    for (auto& entry : best) {
        entry.second *= _cellSize;
    }
    // The stable sort leaves members at equal distance in the order the scan met them, bottom row
    // first, so the result does not vary between calls.
    std::stable_sort(best.begin(), best.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    return best;
}

// The cells were made from the member's placement at build time, so a member that has moved or
// changed parent no longer matches them. The renderer must be alive; ReadLooks checks that before
// calling.
bool AreaLayer::SamePlace(const MemberState& member) const {
    const Transform* t = member.renderer->GetTransform();
    return t->parent() == GetTransform()->parent() && t->localPosition() == member.localPosition &&
           t->localRotation() == member.localRotation && t->localScale() == member.localScale;
}

// Refreshes the part of a look that depends on the material alone. ReadLooks calls it when the
// material pointer or its version differs from the stored pair, so anything cached here must be
// something that moves that version.
void AreaLayer::ReadMaterial(MemberState& member, const Material& material) {
    member.material = &material;
    member.materialVersion = material.version();
    Look& look = member.look;
    look.shader = material.shader() ? material.shader()->kind() : ShaderKind::UnlitColor;
    // Beyond a known shader, the queue must equal the layer's, since all members are drawn at the
    // layer's place in the order. Texture coordinates must be affine if a texture is sampled,
    // because a run steps them by a constant.
    member.materialDrawable = DrawableShader(look.shader, member.hasColours) &&
                              material.renderQueue() == sharedMaterial()->renderQueue() &&
                              (member.affineUv || !UsesTexture(look.shader));
    const Color tint = material.color();
    look.tint[0] = tint.r;
    look.tint[1] = tint.g;
    look.tint[2] = tint.b;
    look.tint[3] = tint.a;
    look.opacity = std::clamp(material.GetFloat("_Opacity"), 0.0f, 1.0f);
    member.texture = UsesTexture(look.shader) ? material.mainTexture() : nullptr;
    const Vector2 scale = material.mainTextureScale();
    const Vector2 offset = material.mainTextureOffset();
    // Folds the material's scale and offset into the mesh's plane, so shading evaluates one affine
    // map. For u = 0.5x + 0.25 with scale 2 and offset 0.1 the result is u = x + 0.6; the offset
    // is added after scaling and is not scaled itself.
    look.uv[0] = member.meshUv[0] * scale.x;
    look.uv[1] = member.meshUv[1] * scale.x;
    look.uv[2] = member.meshUv[2] * scale.x + offset.x;
    look.uv[3] = member.meshUv[3] * scale.y;
    look.uv[4] = member.meshUv[4] * scale.y;
    look.uv[5] = member.meshUv[5] * scale.y + offset.y;
}

void AreaLayer::Prepare(int cullingMask) {
    // While nothing but placements changed and the members (the parent's children) stayed where they
    // were, every look and claim is what the last reading found: a pan or a zoom reads no member.
    const Transform* parent = GetTransform()->parent();
    // A layer without a parent gets placement version 0, and the test below refuses to reuse
    // anything for it, so it is read again on each call.
    const PreparedKey key{DrawnChanges::ContentGeneration(), cullingMask, parent,
                          parent ? parent->childPlacementVersion() : 0};
    if (parent && _preparedKnown && key.content == _prepared.content && key.parent == _prepared.parent &&
        key.placements == _prepared.placements) {
        if (key.cullingMask == _prepared.cullingMask) {
#ifndef NDEBUG
            CheckKeptLooks(cullingMask);
#endif
            return;
        }
        // A camera that sees neither the layer nor a member culls them all whatever they claim: the
        // looks read for the other camera stay.
        if ((static_cast<uint32_t>(cullingMask) & _layersSeen) == 0) {
            // The key is left as it was, so the next call with the earlier mask still finds its
            // looks. With layers 3 and 5 seen the bits are 40, and a mask of 16 shares none of
            // them.
            return;
        }
    }
    _prepared = key;
    _preparedKnown = true;
    // Moves even if the reading turns out the same as before; it tells that claims may differ, not
    // that they do.
    ++g_claimsVersion;
    ReadLooks(cullingMask);
}

#ifndef NDEBUG
// Takes a copy of the claims, digest and cover flags, reads everything again and compares. A
// mismatch means some change did not move the content generation or the placement version that
// Prepare relies on.
void AreaLayer::CheckKeptLooks(int cullingMask) {
    std::vector<bool> claimed(_members.size());
    for (size_t i = 0; i < _members.size(); ++i) {
        claimed[i] = _members[i].claimed;
    }
    const uint64_t digest = _looksDigest;
    const std::vector<uint8_t> covers = _covers;
    ReadLooks(cullingMask);
    bool same = digest == _looksDigest && covers == _covers;
    for (size_t i = 0; same && i < _members.size(); ++i) {
        same = claimed[i] == _members[i].claimed;
    }
    if (!same) {
        Log::Error("The area layer's looks were kept stale: a change was not noted");
        std::abort();
    }
}
#endif

uint64_t AreaLayer::ClaimsVersion() {
    return g_claimsVersion;
}

// Works in two passes: the first settles for each member whether it is claimed and how it looks,
// the second derives the cover flags and the digest from the finished looks.
void AreaLayer::ReadLooks(int cullingMask) {
    // Whether each texture read this frame has no translucent texel (pixels can change without a
    // material change, so this is read again every frame; looks share a few pattern textures).
    std::vector<std::pair<const Color32*, bool>> opaqueTextures;
    const GameObject* own = GetGameObject();
    const int ownLayer = own ? own->layer() : 0;
    // When the layer itself will not be drawn, or has moved since its build, no member is claimed
    // and each falls back to its own renderer.
    const bool drawn = isActiveAndEnabled() && ownLayer >= 0 && ownLayer <= 31 &&
                       (static_cast<uint32_t>(cullingMask) & (1u << ownLayer)) && SamePlaceAsBuilt();
    // The range test comes before the shift because shifting a 32-bit value by a negative amount
    // or by 32 or more is undefined.
    _layersSeen = ownLayer >= 0 && ownLayer <= 31 ? 1u << ownLayer : 0;
    for (size_t i = 0; i < _members.size(); ++i) {
        MemberState& member = _members[i];
        Look& look = _looks[i];
        // Both flags are cleared first, so each early continue below leaves the member unshown
        // and, unless it says otherwise, unclaimed.
        look.shown = false;
        member.claimed = false;
        MeshRenderer* renderer = member.renderer.Get();
        if (!renderer) {
            continue;
        }
        const GameObject* object = renderer->GetGameObject();
        const int layer = object ? object->layer() : -1;
        // Gathered even when the layer is not drawn, because Prepare uses these bits to decide
        // whether another camera's mask can matter.
        _layersSeen |= layer >= 0 && layer <= 31 ? 1u << layer : 0;
        if (!drawn) {
            continue;
        }
        const Material* material = renderer->sharedMaterial().get();
        if (!renderer->isActiveAndEnabled() || layer < 0 || layer > 31 ||
            !(static_cast<uint32_t>(cullingMask) & (1u << layer)) || !material || !material->IsAlive()) {
            // Its own renderer would draw nothing either.
            member.claimed = true;
            continue;
        }
        // The build's filter: once it is gone the member is left to its own renderer.
        const MeshFilter* filter = member.filter.Get();
        const Mesh* mesh = filter && filter->sharedMesh() ? filter->sharedMesh().get() : nullptr;
        // The cells and the texture plane come from one particular state of the mesh, so a
        // replaced or edited mesh, seen by its version, sends the member back to its own renderer.
        if (mesh != member.mesh || !mesh->IsAlive() || mesh->version() != member.meshVersion ||
            renderer->sortingOrder() != sortingOrder() || !SamePlace(member)) {
            continue;
        }
        if (material != member.material || material->version() != member.materialVersion) {
            ReadMaterial(member, *material);
        }
        if (!member.materialDrawable) {
            continue;
        }
        member.claimed = true;
        // Copies the cached material part and then fills in what depends on the texture, which is
        // looked up on each reading because it can change while the material's version stands
        // still.
        look = member.look;
        look.shown = true;
        const Texture* texture = member.texture && member.texture->IsAlive() ? member.texture.get() : nullptr;
        look.texels = texture ? texture->PixelData() : nullptr;
        look.texWidth = look.texels ? texture->width() : 0;
        look.texHeight = look.texels ? texture->height() : 0;
        look.repeat = texture && texture->wrapMode() == TextureWrapMode::Repeat;
        look.bilinear = texture && texture->filterMode() != FilterMode::Point;
        look.drawRun = RunFor(look.shader, look.repeat, look.bilinear);
        // Must come last, as the verdict depends on the texels, size and coordinates set above.
        look.opaque = OpaqueLook(look, opaqueTextures);
    }
    // Slot 0 stands for cells without a member and stays 0, so the drawing loops can index by id
    // without testing for empty cells.
    _covers.assign(_looks.size() + 1, 0);
    Digest digest;
    bool tracked = true;
    for (size_t i = 0; i < _looks.size(); ++i) {
        const Look& look = _looks[i];
        // A look without a run function paints nothing, so it must not hide what is below.
        _covers[i + 1] = look.shown && look.opaque && look.drawRun;
        digest.Add(look.shown);
        // A hidden look still holds values from an earlier reading; leaving them out keeps them
        // from altering the digest.
        if (!look.shown) {
            continue;
        }
        digest.Add(look.shader);
        digest.Add(look.repeat);
        digest.Add(look.bilinear);
        digest.Add(look.tint);
        digest.Add(look.opacity);
        digest.Add(look.texels);
        digest.Add(look.texWidth);
        digest.Add(look.texHeight);
        digest.Add(look.uv);
        if (look.texels) {
            const Texture* texture = _members[i].texture.get();
            const uint64_t version = texture ? texture->pixelsVersion() : 0;
            // Version 0 marks a texture that does not track its pixels. One such texture makes the
            // whole digest useless for detecting change.
            tracked = tracked && version != 0;
            digest.Add(version);
        }
    }
    // Setting the lowest bit keeps a real digest from being 0, which is reserved for looks that
    // cannot be tracked.
    _looksDigest = tracked ? digest.value | 1 : 0;
}

bool AreaLayer::SamePlaceAsBuilt() const {
    const Transform* t = GetTransform();
    return t->localPosition() == _buildPosition && t->localRotation() == _buildRotation &&
           t->localScale() == _buildScale;
}

bool AreaLayer::Claims(const Renderer& renderer) const {
    if (renderer._areaLayer != this || !_registered) {
        return false;
    }
    // A slot of -1 becomes a huge unsigned number here and fails the bounds test.
    const size_t slot = static_cast<size_t>(renderer._areaSlot);
    return slot < _members.size() && _members[slot].claimed;
}

// The box has no thickness, as all cells lie at one depth. With nothing built it returns false and
// leaves bounds untouched.
bool AreaLayer::LocalBounds(Bounds& bounds) const {
    if (_ids.empty()) {
        return false;
    }
    const Vector3 lo(_origin.x, _origin.y, _depth);
    const Vector3 hi(_origin.x + _width * _cellSize, _origin.y + _height * _cellSize, _depth);
    bounds.SetMinMax(lo, hi);
    return true;
}

// Prepares the state the tile callbacks read and queues the layer; no pixel is written here.
void AreaLayer::Draw(Rasterizer& raster, const Matrix4x4& toPixels, const PixelRect& clip) const {
    if (_ids.empty()) {
        return;
    }
    // Pixels from cells, an affine map in the picture plane; its inverse takes pixel centres to cells.
    Matrix4x4 fromCells = Matrix4x4::Identity();
    fromCells.Set(0, 0, _cellSize);
    fromCells.Set(1, 1, _cellSize);
    fromCells.Set(0, 3, _origin.x);
    fromCells.Set(1, 3, _origin.y);
    fromCells.Set(2, 3, _depth);
    const Matrix4x4 m = toPixels * GetTransform()->localToWorldMatrix() * fromCells;
    const float a = m.Get(0, 0), b = m.Get(0, 1), c = m.Get(0, 3);
    const float d = m.Get(1, 0), e = m.Get(1, 1), f = m.Get(1, 3);
    const float det = a * e - b * d;
    // A layer seen edge-on or scaled to nothing has no usable inverse, and dividing by its
    // determinant would fill the map with infinities.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) {
        return;
    }
    // Inverts the 2 by 2 part first, since the two offsets are computed from it. For a scale of 2
    // and 4 with offset (10, 20) the map is x * 0.5 - 5 and y * 0.25 - 5, which takes pixel (12,
    // 24) to cell (1, 1).
    _toCells[0] = e / det;
    _toCells[1] = -b / det;
    _toCells[3] = -d / det;
    _toCells[4] = a / det;
    _toCells[2] = -(_toCells[0] * c + _toCells[1] * f);
    _toCells[5] = -(_toCells[3] * c + _toCells[4] * f);
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        // The two bits of i pick the corner, so 0 to 3 visit all four. All are needed because a
        // rotated layer can have its extremes at any of them; corner 0 seeds the minimum and
        // maximum.
        const float cx = (i & 1) ? float(_width) : 0.0f, cy = (i & 2) ? float(_height) : 0.0f;
        const float px = a * cx + b * cy + c, py = d * cx + e * cy + f;
        minX = i ? std::min(minX, px) : px;
        maxX = i ? std::max(maxX, px) : px;
        minY = i ? std::min(minY, py) : py;
        maxY = i ? std::max(maxY, py) : py;
    }
    _drawGeneration = ++g_drawGenerations;
    Digest placed;
    placed.Add(_looksDigest);
    placed.Add(_toCells);
    placed.Add(_buildSerial);
    placed.Add(_width);
    placed.Add(_height);
    // Stays 0 when the looks are untracked, so a placement digest does not make changing pixels
    // appear constant.
    _contentVersion = _looksDigest == 0 ? 0 : placed.value | 1;
    RasterBrush brush;
    brush.layer = this;
    brush.clip = clip;
    const int index = raster.AddBrush(brush);
    // Rounded outwards so that pixels partly covered at the border stay inside the queued
    // rectangle.
    raster.AddLayer(index, {static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                            static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY))});
}

// Shades one run of pixels that share a look. Shader and sampling are template arguments, so the
// choice is made once by RunFor and not again for each pixel.
template <ShaderKind K, bool Repeat, bool Bilinear>
void AreaLayer::DrawRunAs(const Look& look, Color32* row, int x0, int x1, float gx, float gy,
                          const float step[2]) {
    const detail::Pixel4 tint = detail::Pixel4::Of(look.tint[0], look.tint[1], look.tint[2], look.tint[3]);
    if (!UsesTexture(K) || !look.texels) {
        // One colour for the whole run.
        const detail::Pixel4 c = detail::ShadeVector(K, detail::Pixel4::Splat(255.0f), tint, look.opacity);
        const float alpha = detail::Unit(c.a() * (1.0f / 255.0f));
        // A run that covers fully is stored outright, since blending would give the background no
        // weight.
        if (alpha >= 1.0f) {
            std::fill(row + x0, row + x1, c.WithAlpha(255.0f).ToColor32());
            return;
        }
        float colour[4];
        c.Store(colour);
        detail::BlendFlatRun(row + x0, x1 - x0, colour, alpha);
        return;
    }
    // (gx, gy) is the pixel centre's cell position, as the triangle path interpolates it.
    float u = look.uv[0] * gx + look.uv[1] * gy + look.uv[2];
    float v = look.uv[3] * gx + look.uv[4] * gy + look.uv[5];
    // The coordinates are affine in the cell position, so one pixel to the right adds the same
    // amount each time. With uv[0] 0.1 and half a cell per pixel along x, du is 0.05.
    const float du = look.uv[0] * step[0] + look.uv[1] * step[1];
    const float dv = look.uv[3] * step[0] + look.uv[4] * step[1];
    const int w = look.texWidth, h = look.texHeight;
    if constexpr (Repeat && Bilinear) {
        // Power-of-two patterns (the usual case) step in fixed point, 1/65536 texel, and wrap by masking.
        const bool powerOfTwo = (w & (w - 1)) == 0 && (h & (h - 1)) == 0;
        // Whole repeats are dropped before scaling, which keeps the number small: u 37.25 on a
        // 64-texel pattern becomes 0.25 * 64 = 16 texels, or 1048576 in fixed point.
        const float fu = (u - detail::FastFloor(u)) * float(w) * 65536.0f;
        const float fv = (v - detail::FastFloor(v)) * float(h) * 65536.0f;
        const float dfu = du * float(w) * 65536.0f, dfv = dv * float(h) * 65536.0f;
        // At 65536 steps per texel this is 128 texels. Starts or steps beyond it, and NaN, which
        // fails the comparisons, go to the general loop, so the integer casts below stay in range.
        constexpr float Limit = float(1 << 23);
        if (powerOfTwo && std::fabs(fu) < Limit && std::fabs(fv) < Limit && std::fabs(dfu) < Limit &&
            std::fabs(dfv) < Limit) {
            detail::PatternRun run;
            run.texels = look.texels;
            run.width = w;
            run.height = h;
            run.su = static_cast<int32_t>(fu);
            run.sv = static_cast<int32_t>(fv);
            run.dsu = static_cast<int32_t>(dfu);
            run.dsv = static_cast<int32_t>(dfv);
            std::copy(look.tint, look.tint + 4, run.tint);
            run.opacity = look.opacity;
            detail::ShadePatternRun(K, run, row + x0, x1 - x0);
            return;
        }
    }
    for (int x = x0; x < x1; ++x, u += du, v += dv) {
        // Starts out transparent, and remains so where a bilinear coordinate is not finite.
        detail::Pixel4 tex = detail::Pixel4::Splat(0.0f);
        if constexpr (Bilinear) {
            if (std::isfinite(u) && std::isfinite(v)) {
                tex = detail::CombineVector(detail::FetchBilinear<Repeat>(look.texels, w, h, u, v));
            }
        } else {
            const detail::Rgba c = detail::SampleTexelsAs<Repeat, false>(look.texels, w, h, u, v);
            tex = detail::Pixel4::Of(c.r, c.g, c.b, c.a);
        }
        const detail::Pixel4 c = detail::ShadeVector(K, tex, tint, look.opacity);
        detail::BlendOverOwnAlpha(row[x], c);
    }
}

// Turns the run-time shader and sampling into a pointer to the matching DrawRunAs instance. The
// result is null for a kind without a case, so callers test it before use.
decltype(AreaLayer::Look::drawRun) AreaLayer::RunFor(ShaderKind kind, bool repeat, bool bilinear) {
    auto sampling = [&]<ShaderKind K>() -> decltype(Look::drawRun) {
        if (repeat) {
            return bilinear ? &DrawRunAs<K, true, true> : &DrawRunAs<K, true, false>;
        }
        return bilinear ? &DrawRunAs<K, false, true> : &DrawRunAs<K, false, false>;
    };
    switch (kind) {
    case ShaderKind::UnlitColor:
        return sampling.template operator()<ShaderKind::UnlitColor>();
    case ShaderKind::UnlitTexture:
        return sampling.template operator()<ShaderKind::UnlitTexture>();
    case ShaderKind::UnlitTransparent:
        return sampling.template operator()<ShaderKind::UnlitTransparent>();
    case ShaderKind::SpritesDefault:
        return sampling.template operator()<ShaderKind::SpritesDefault>();
    case ShaderKind::UIDefault:
        return sampling.template operator()<ShaderKind::UIDefault>();
    case ShaderKind::PatternView:
        return sampling.template operator()<ShaderKind::PatternView>();
    case ShaderKind::NumbersView:
        return sampling.template operator()<ShaderKind::NumbersView>();
    case ShaderKind::SelectionView:
        return sampling.template operator()<ShaderKind::SelectionView>();
    case ShaderKind::DistanceFieldLineArt:
        break;
    }
    return nullptr;
}

void AreaLayer::DrawArea(const RenderSurface& surface, const PixelRect& area) const {
    const TileIds& tileIds = t_tileIds;
    // The kept ids are valid for exactly this layer, this Draw and this rectangle. On any
    // difference the cells are read afresh, which gives the same picture at more cost.
    const bool useCache = tileIds.layer == this && tileIds.generation == _drawGeneration &&
                          tileIds.area.x0 == area.x0 && tileIds.area.y0 == area.y0 &&
                          tileIds.area.x1 == area.x1 && tileIds.area.y1 == area.y1;
    _ids.Visit([&](const auto* cells) {
        DrawRows(cells, surface, area, useCache ? &tileIds.ids : nullptr, nullptr);
    });
}

void AreaLayer::DrawAreaOver(const RenderSurface& surface, const PixelRect& area,
                             const RasterUnderlay& under) const {
    // Cached ids are not passed here, so this path reads the cells itself.
    _ids.Visit([&](const auto* cells) { DrawRows(cells, surface, area, nullptr, &under); });
}

template <typename Cell>
void AreaLayer::DrawRows(const Cell* cells, const RenderSurface& surface, const PixelRect& area,
                         const std::vector<uint32_t>* cachedIds, const RasterUnderlay* under) const {
    // The faster path may decline, and having then drawn nothing it leaves the whole area to the
    // walk below.
    if (DrawAlignedRows(cells, surface, area, cachedIds, under)) {
        return;
    }
    const float* k = _toCells;
    const float step[2] = {k[0], k[3]};
    const int areaWidth = area.x1 - area.x0;
    const uint8_t* covers = _covers.data();
    // The underlay's texture coordinates step along the row with the cells, as its own loop would.
    const float du = under ? under->dx[0] : 0.0f, dv = under ? under->dx[1] : 0.0f;
    for (int y = area.y0; y < area.y1; ++y) {
        Color32* row = surface.Row(y);
        const uint32_t* cached =
            cachedIds ? cachedIds->data() + static_cast<size_t>(y - area.y0) * areaWidth : nullptr;
        // Cells are chosen at pixel centres, hence the half.
        const float py = y + 0.5f;
        const float px0 = area.x0 + 0.5f;
        float gx = k[0] * px0 + k[1] * py + k[2];
        float gy = k[3] * px0 + k[4] * py + k[5];
        float u = 0, v = 0;
        if (under) {
            under->RowStart(area.x0, y, u, v);
        }
        // An unrotated view keeps the row on one row of cells (gy does not change along it).
        const bool oneCellRow = k[3] == 0.0f;
        // Null when the whole row misses the layer; its pixels then all get id 0, but the loop
        // still runs so that an underlay is painted.
        const Cell* cellRow = oneCellRow && gy >= 0 && gy < _height
                                  ? cells + static_cast<size_t>(static_cast<int>(gy)) * _width
                                  : nullptr;
        // Runs of pixels on cells of one member are drawn in one go.
        uint32_t runId = 0;
        int runStart = area.x0;
        float runX = gx, runY = gy, runU = u, runV = v;
        // Goes one step past the end, where id is 0 and no cell is read, to flush the last run.
        // For ids 3 3 0 5 from x 10, member 3 is drawn over [10, 12), the gap is [12, 13), and
        // member 5 is drawn over [13, 14) when x reaches 14.
        for (int x = area.x0; x <= area.x1; ++x, gx += k[0], gy += k[3], u += du, v += dv) {
            uint32_t id = 0;
            if (cached) {
                id = x < area.x1 ? cached[x - area.x0] : 0;
            } else if (oneCellRow) {
                if (cellRow && x < area.x1 && gx >= 0 && gx < _width) {
                    id = cellRow[static_cast<int>(gx)];
                }
            } else if (x < area.x1 && gx >= 0 && gy >= 0 && gx < _width && gy < _height) {
                id = cells[static_cast<size_t>(static_cast<int>(gy)) * _width + static_cast<int>(gx)];
            }
            if (id == runId && x < area.x1) {
                continue;
            }
            // What is below shows only where the look does not cover it.
            if (under && x > runStart && !covers[runId]) {
                if (under->fills) {
                    std::fill(row + runStart, row + x, under->fill);
                }
                under->drawSpan(under->shading, row, runStart, x, runU, runV);
            }
            if (runId != 0) {
                const Look& look = _looks[runId - 1];
                if (look.shown && look.drawRun) {
                    look.drawRun(look, row, runStart, x, runX, runY, step);
                }
            }
            runId = id;
            runStart = x;
            runX = gx;
            runY = gy;
            runU = u;
            runV = v;
        }
    }
}

// Marks the pixels this layer covers completely and reports whether there are any, so that what
// lies below them need not be painted.
bool AreaLayer::MarkOpaque(const RenderSurface& surface, const PixelRect& area, const PixelRect& tile,
                           uint8_t* hidden) const {
    (void)surface;
    // The cells read here are kept for the DrawArea of the same tile that follows on this thread.
    TileIds& tileIds = t_tileIds;
    // With no opaque look (a patterns view) nothing can be hidden: DrawArea reads its own cells.
    if (_covers.size() < 2 || !std::memchr(_covers.data() + 1, 1, _covers.size() - 1)) {
        // Drops the ids kept from an earlier tile, so DrawArea cannot take them for this one.
        tileIds.layer = nullptr;
        return false;
    }
    tileIds.layer = this;
    tileIds.generation = _drawGeneration;
    tileIds.area = area;
    // The vector belongs to the thread and keeps its capacity, so later tiles of the same size
    // need no allocation.
    tileIds.ids.resize(static_cast<size_t>(area.x1 - area.x0) * (area.y1 - area.y0));
    return _ids.Visit(
        [&](const auto* cells) { return MarkRows(cells, area, tile, hidden, tileIds.ids.data()); });
}

// Fills both the marks and the kept ids in one walk. It advances the cell position by the same
// repeated additions as the walk in DrawRows, so both settle on the same cell for a pixel.
template <typename Cell>
bool AreaLayer::MarkRows(const Cell* cells, const PixelRect& area, const PixelRect& tile, uint8_t* hidden,
                         uint32_t* tileIds) const {
    const float* k = _toCells;
    const uint8_t* covers = _covers.data();
    const int areaWidth = area.x1 - area.x0;
    uint8_t any = 0;
    for (int y = area.y0; y < area.y1; ++y) {
        // Shifted so that marks can be indexed by surface x. In a tile starting at (64, 0), pixel
        // (70, 2) lands at 2 * TileSize + 6. The area must lie within the tile, or the writes
        // leave the buffer.
        uint8_t* marks = hidden + static_cast<ptrdiff_t>(y - tile.y0) * Rasterizer::TileSize - tile.x0;
        uint32_t* ids = tileIds + static_cast<size_t>(y - area.y0) * areaWidth - area.x0;
        const float py = y + 0.5f;
        const float px0 = area.x0 + 0.5f;
        float gx = k[0] * px0 + k[1] * py + k[2];
        float gy = k[3] * px0 + k[4] * py + k[5];
        if (k[3] == 0.0f) {
            // An unrotated view keeps a row on one row of cells: its bounds are checked once.
            if (!(gy >= 0 && gy < _height)) {
                // The ids are written even for a row that misses the layer, since DrawArea reads
                // the whole rectangle and the vector may hold values from another tile.
                std::fill(ids + area.x0, ids + area.x1, 0u);
                std::fill(marks + area.x0, marks + area.x1, covers[0]);
                any |= covers[0];
                continue;
            }
            const Cell* cellRow = cells + static_cast<size_t>(static_cast<int>(gy)) * _width;
            for (int x = area.x0; x < area.x1; ++x, gx += k[0]) {
                const uint32_t id = gx >= 0 && gx < _width ? uint32_t(cellRow[static_cast<int>(gx)]) : 0u;
                ids[x] = id;
                marks[x] = covers[id];
                any |= covers[id];
            }
            continue;
        }
        for (int x = area.x0; x < area.x1; ++x, gx += k[0], gy += k[3]) {
            uint32_t id = 0;
            // The bounds are tested as floats before the casts, which round towards zero and would
            // bring -0.5 into cell 0.
            if (gx >= 0 && gy >= 0 && gx < _width && gy < _height) {
                id = cells[static_cast<size_t>(static_cast<int>(gy)) * _width + static_cast<int>(gx)];
            }
            ids[x] = id;
            marks[x] = covers[id];
            any |= covers[id];
        }
    }
    return any != 0;
}

} // namespace engine
