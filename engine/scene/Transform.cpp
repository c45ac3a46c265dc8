/*
 * Implements the transform tree: who owns whom, sibling order, and the conversion between local
 * and world values. Each object is owned by one list, its parent's children or its scene's roots,
 * and SetParent moves that ownership. World matrices are computed on demand by World and kept
 * under a stamp; ForgetWorld drops them for a whole subtree when a local value or the parent
 * changes. Code that writes local fields directly must forget the matrix too, since debug builds
 * compare each matrix read with a fresh one and abort on a difference.
 */
#include "engine/scene/Transform.h"

#include "engine/base/Log.h"
#include "engine/scene/DrawnChanges.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {

// A divisor of zero or nearly zero gives 0 instead of infinity or NaN, so a parent flattened on
// one axis leaves a finite local scale.
float SafeDivide(float a, float b) {
    return std::fabs(b) > 1e-12f ? a / b : 0.0f;
}

// Stricter than == for zeros, as 0.0 and -0.0 differ here, and looser for NaN, as a NaN with the
// same bits counts as the same.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Stamps of computed world matrices: a child compares its parent's with the one it used.
uint64_t NextWorldStamp = 1;
uint64_t WatchedForgotten = 0;

#ifndef NDEBUG
// Multiplies the whole chain again without looking at any kept matrix, which gives World something
// independent to compare with.
Matrix4x4 FreshWorld(const Transform& t) {
    const Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? FreshWorld(*t.parent()) * local : local;
}
#endif

} // namespace

Transform::~Transform() = default;

// The list that owns this object. For a root it is reached through the object's scene pointer, so
// a root must have one.
std::vector<std::unique_ptr<GameObject>>& Transform::SiblingList() const {
    if (_parent) {
        return _parent->_children;
    }
    return GetGameObject()->_scene->_roots;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* object = GetGameObject();
    if (parent == _parent) {
        return;
    }
    DrawnChanges::Note();
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Can't make '" + parent->GetGameObject()->name() + "' the parent of its ancestor '" +
                   object->name() + "'");
        return;
    }
    // World values, active state and scene are read while the old parent is still in place; after
    // the move they would come from the new chain.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = object->activeInHierarchy();
    Scene* scene = object->scene();
    // Activation callbacks run before the old parent is notified and may destroy it, so it is held
    // by a reference that can be tested.
    Ref<Transform> oldParent(_parent);

    auto& siblings = SiblingList();
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == object; });
    // Ownership is taken out before the slot is erased; erasing a filled slot would destroy this
    // object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    if (_parent) {
        ++_parent->_childPlacements;
    }
    if (parent) {
        _parent = parent;
        ++parent->_childPlacements;
        // Only a root carries the scene pointer; a child's is cleared here and set again when it
        // becomes a root.
        object->_scene = nullptr;
        parent->_children.push_back(std::move(owned));
    } else {
        _parent = nullptr;
        object->_scene = scene;
        scene->_roots.push_back(std::move(owned));
    }
    detail::Lifecycle::NoteStructureChanged();
    // Needed even when the local values stay, because the same local values under another parent
    // give another world matrix.
    ForgetWorld();

    if (worldPositionStays) {
        // The fields are written directly, as the matrix is already forgotten and only the
        // parent's chain is read here. A world scale of 2 under a parent scale of 4 becomes a
        // local scale of 0.5.
        if (parent) {
            const Vector3 parentScale = parent->lossyScale();
            _localPosition = parent->InverseTransformPoint(worldPosition);
            _localRotation = Quaternion::Inverse(parent->rotation()) * worldRotation;
            _localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                           SafeDivide(worldScale.z, parentScale.z)};
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
        OnLocalTransformChanged();
    }

    // Activation and each notification can run code that destroys this object, so it is checked
    // again before it is used further.
    Ref<GameObject> self(object);
    const bool nowActive = object->activeInHierarchy();
    if (wasActive != nowActive) {
        if (nowActive) {
            detail::Lifecycle::ActivateTree(object);
        } else {
            detail::Lifecycle::DeactivateTree(object);
        }
    }
    if (!self) {
        return;
    }
    detail::Lifecycle::NotifyParentChanged(object);
    if (oldParent) {
        detail::Lifecycle::NotifyChildrenChanged(oldParent->GetGameObject());
    }
    if (parent && self) {
        detail::Lifecycle::NotifyChildrenChanged(parent->GetGameObject());
    }
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) {
        t = t->_parent;
    }
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds: " + std::to_string(index) + " of " +
                   std::to_string(childCount()));
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)]->GetTransform();
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = SiblingList();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == GetGameObject()) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = SiblingList();
    const int count = static_cast<int>(siblings.size());
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, count - 1);
    if (from == to) {
        return;
    }
    auto first = siblings.begin();
    // Rotating only the span between both places keeps the others in order. In A B C D E, moving
    // index 1 to 3 gives A C D B E, and moving 3 to 1 gives A D B C E.
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
    detail::Lifecycle::NoteStructureChanged();
    if (_parent) {
        detail::Lifecycle::NotifyChildrenChanged(_parent->GetGameObject());
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}

// Takes one path segment per level and follows the first child with that name. There is no going
// back: if that child lacks the next segment, a later sibling of the same name is not tried.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (current) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->name() == segment) {
                next = child->GetTransform();
                break;
            }
        }
        if (slash == std::string_view::npos || !next) {
            return const_cast<Transform*>(next);
        }
        current = next;
        path = path.substr(slash + 1);
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

// The two tests differ on purpose. Going from 0.0 to -0.0 is no new placement but does change the
// bits, so the matrix is forgotten; setting the same NaN again notes a placement but keeps the
// matrix.
void Transform::SetLocalPosition(Vector3 value) {
    if (value.x != _localPosition.x || value.y != _localPosition.y || value.z != _localPosition.z) {
        NotePlaced();
    }
    // The same bits give the same matrix: the kept one stays (a layout that sets what it had).
    if (!SameBits(_localPosition, value)) {
        ForgetWorld();
    }
    _localPosition = value;
    // Called even when the value did not change, so overrides must cope with repeated calls.
    OnLocalTransformChanged();
}

void Transform::SetLocalRotation(Quaternion value) {
    // Normalized before comparing, since the stored rotation is in that form; a scaled copy of the
    // current rotation then need not count as a change.
    const Quaternion normalized = value.Normalized();
    if (normalized.x != _localRotation.x || normalized.y != _localRotation.y ||
        normalized.z != _localRotation.z || normalized.w != _localRotation.w) {
        NotePlaced();
    }
    // The same bits give the same matrix: the kept one stays (a layout that sets what it had).
    if (!SameBits(_localRotation, normalized)) {
        ForgetWorld();
    }
    _localRotation = normalized;
    OnLocalTransformChanged();
}

void Transform::SetLocalScale(Vector3 value) {
    if (value.x != _localScale.x || value.y != _localScale.y || value.z != _localScale.z) {
        NotePlaced();
    }
    // The same bits give the same matrix: the kept one stays (a layout that sets what it had).
    if (!SameBits(_localScale, value)) {
        ForgetWorld();
    }
    _localScale = value;
    OnLocalTransformChanged();
}

// Only the parent's matrix is needed, so asking for a position does not compute this transform's
// own.
Vector3 Transform::position() const {
    return _parent ? _parent->localToWorldMatrix().MultiplyPoint3x4(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 value) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(value) : value);
}

// Multiplied up the chain on each call; unlike the matrix, nothing is kept.
Quaternion Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion value) {
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * value : value);
}

// Multiplies the scales axis by axis and leaves rotations out: a local 2 under a parent's 3 gives
// 6.
Vector3 Transform::lossyScale() const {
    return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

uint64_t Transform::WatchedWorldsForgotten() {
    return WatchedForgotten;
}

void Transform::ForgetWorld() {
    // The descendants' matrices go with this one, so a kept matrix is current without a walk up the
    // chain. A forgotten transform's descendants are all forgotten, which ends the walk there.
    if (_worldStamp == 0) {
        return;
    }
    // Cleared before the children are visited. A watched transform counts once per computed
    // matrix: further changes stop at the test above until World runs again.
    _worldStamp = 0;
    if (_watched) {
        ++WatchedForgotten;
    }
    for (const std::unique_ptr<GameObject>& child : _children) {
        child->GetTransform()->ForgetWorld();
    }
}

void Transform::NotePlaced() {
    DrawnChanges::NotePlacement();
    if (_parent) {
        ++_parent->_childPlacements;
    }
}

const Matrix4x4& Transform::World() const {
    if (_worldStamp == 0) {
        const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        // Computing the parent first means a transform with a stamp has only stamped ancestors.
        // ForgetWorld relies on that when it stops at a stamp of 0.
        _world = _parent ? _parent->World() * local : local;
        _worldStamp = NextWorldStamp++;
    }
#ifndef NDEBUG
    // Bit for bit (NaN included): the same products in the same order.
    const Matrix4x4 fresh = FreshWorld(*this);
    if (std::memcmp(fresh.m.data(), _world.m.data(), sizeof(float) * 16) != 0) {
        Log::Error("The world matrix of '" + GetGameObject()->name() +
                   "' was kept stale: a change was not noted");
        std::abort();
    }
#endif
    return _world;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    return World();
}

} // namespace engine
