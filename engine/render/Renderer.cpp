/*
 * Keeps the list of enabled renderers, manages whether each one's material is shared or its own,
 * and turns local boxes into world boxes. OnEnable and Unregister are the two ends of registration
 * and keep the list, the flag and the count of untracked renderers in step. The list and the
 * counters are shared by all renderers and have no lock.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> registry;
    return registry;
}
uint64_t NextOrder = 0;
// Registered renderers that do not note their changes.
int UntrackedCount = 0;

// Vector3's == allows for rounding; a kept box needs the very same input.
bool Exactly(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace

Renderer::~Renderer() {
    Unregister();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    DrawnChanges::Note();
    _material = std::move(material);
    _ownsMaterial = false;
}

std::shared_ptr<Material> Renderer::material() {
    // Copies only while the material is still shared, so later calls return the same instance. A
    // null or dead material is returned as it is.
    if (_material && _material->IsAlive() && !_ownsMaterial) {
        _material = Object::Create<Material>(*_material);
        _material->SetName(_material->name() + " (Instance)");
        DrawnChanges::Note();
        _ownsMaterial = true;
    }
    return _material;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    DrawnChanges::Note();
    _material = std::move(material);
    _ownsMaterial = _material != nullptr;
}

Bounds Renderer::bounds() const {
    Bounds local;
    if (!LocalBounds(local)) {
        return {};
    }
    const Matrix4x4 toWorld = GetTransform()->localToWorldMatrix();
    const Vector3 lo = local.min();
    const Vector3 hi = local.max();
    Bounds world;
    // Bits 0, 1 and 2 of i choose the high x, y and z: i = 5 gives (hi.x, lo.y, hi.z). All eight
    // corners are needed, as a rotation can make any of them the outermost.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        Vector3 p = toWorld.MultiplyPoint3x4(corner);
        // Starting from the first corner keeps the default box at the origin from stretching the
        // result.
        if (i == 0) {
            world.SetMinMax(p, p);
        } else {
            world.Encapsulate(p);
        }
    }
    return world;
}

// Though const, this writes the kept box, so calls for one renderer must not overlap on several
// threads.
void Renderer::WorldBox(const Bounds& local, Vector3& lo, Vector3& hi) const {
    const Transform* transform = GetTransform();
    const uint64_t stamp = transform->worldStamp();
    if (stamp != _boxWorldStamp || !Exactly(local.center, _boxLocal.center) ||
        !Exactly(local.extents, _boxLocal.extents)) {
        const Matrix4x4& toWorld = transform->localToWorld();
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner((i & 1) ? local.max().x : local.min().x,
                                 (i & 2) ? local.max().y : local.min().y,
                                 (i & 4) ? local.max().z : local.min().z);
            const Vector3 p = toWorld.MultiplyPoint3x4(corner);
            _boxLo = i == 0 ? p : Vector3::Min(_boxLo, p);
            _boxHi = i == 0 ? p : Vector3::Max(_boxHi, p);
        }
        _boxLocal = local;
        _boxWorldStamp = stamp;
    }
    lo = _boxLo;
    hi = _boxHi;
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

bool Renderer::AllNoteChanges() {
    return UntrackedCount == 0;
}

void Renderer::OnEnable() {
    if (!_registered) {
        Registry().push_back(this);
        _registered = true;
        // Numbers are not reused: a renderer enabled again goes to the end of the list with a
        // higher order.
        _registrationOrder = NextOrder++;
        // Stored because Unregister also runs from the destructor, where the virtual call would no
        // longer reach the derived class; the count must fall by exactly what it rose.
        _notesChanges = NotesChanges();
        UntrackedCount += _notesChanges ? 0 : 1;
        DrawnChanges::Note();
    }
}

void Renderer::OnDisable() {
    Unregister();
}

void Renderer::Unregister() {
    // A disabled renderer comes here again when destroyed; the flag keeps the count from dropping
    // twice.
    if (_registered) {
        auto& registry = Registry();
        registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
        _registered = false;
        UntrackedCount -= _notesChanges ? 0 : 1;
        DrawnChanges::Note();
    }
}

} // namespace engine
