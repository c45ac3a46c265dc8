#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSurface.h"
#include "engine/scene/Component.h"
#include "engine/scene/DrawnChanges.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AreaLayer;
class Rasterizer;
struct DrawPlan;
struct DrawPlanContext;

// Base of the components that draw. A renderer that is enabled and active in the hierarchy is in
// All(), in the order it got there; cameras draw from that list.
class Renderer : public Component {
public:
    ~Renderer() override;

    const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: the shared one is copied on first use (and kept from then on).
    std::shared_ptr<Material> material();
    // Takes `material` as this renderer's own (no copy is made on a later material()).
    void SetMaterial(std::shared_ptr<Material> material);

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) {
        if (order != _sortingOrder) {
            DrawnChanges::Note();
        }
        _sortingOrder = order;
    }

    // Local-space box of what the renderer draws; false when it draws nothing.
    virtual bool LocalBounds(Bounds& bounds) const = 0;
    // World-space axis-aligned box (empty at the origin when nothing is drawn).
    Bounds bounds() const;
    // The world-space box of `local` (this renderer's LocalBounds), kept while the transform's world
    // matrix and `local` stay the same: cameras ask for it every frame.
    void WorldBox(const Bounds& local, Vector3& lo, Vector3& hi) const;

    // Queues the renderer's triangles. `toPixels` maps world space to target pixels (z: camera depth).
    virtual void Draw(Rasterizer& raster, const Matrix4x4& toPixels, const PixelRect& clip) const = 0;
    // Works out what Draw would queue, reading only what stays put while a camera queues (called on the
    // render workers, many renderers at once); false leaves it to Draw on the main thread.
    virtual bool PlanDraw(const DrawPlanContext& /*context*/, DrawPlan& /*plan*/) const { return false; }
    // Queues what PlanDraw worked out, as Draw would have.
    virtual void QueuePlanned(Rasterizer& /*raster*/, const DrawPlan& /*plan*/,
                              const DrawPlanContext& /*context*/) const {}

    static const std::vector<Renderer*>& All();
    // Whether every renderer in All() notes its changes (DrawnChanges), so that an unchanged generation
    // means it draws what it drew; one that does not makes every frame be queued and compared.
    static bool AllNoteChanges();
    uint64_t registrationOrder() const { return _registrationOrder; }

    // The layer that may draw this renderer in its place (see AreaLayer), and its index there.
    AreaLayer* areaLayer() const { return _areaLayer; }
    int areaSlot() const { return _areaSlot; }

protected:
    Renderer() = default;
    // True for a renderer whose drawing depends only on what notes its changes (its object, transform,
    // material, mesh or sprite, texture pixels, its own setters).
    virtual bool NotesChanges() const { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AreaLayer;
    void Unregister();

    AreaLayer* _areaLayer = nullptr;
    int _areaSlot = -1;

    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
    int _sortingOrder = 0;
    bool _registered = false;
    bool _notesChanges = false;
    uint64_t _registrationOrder = 0;
    // WorldBox's last answer and what it was computed from (world stamp 0: none).
    mutable Bounds _boxLocal;
    mutable uint64_t _boxWorldStamp = 0;
    mutable Vector3 _boxLo;
    mutable Vector3 _boxHi;
};

} // namespace engine
