#pragma once

#include "engine/base/Matrix4x4.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

namespace detail {
class Lifecycle;
}

// Position, rotation and scale relative to the parent, and the ordered children. World values are
// computed from the parent chain on demand; the world matrix is kept until this transform's local
// values or parent, or any ancestor's world matrix, change (read on the main thread only). A Transform
// owns its children's GameObjects.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Transform* parent() const { return _parent; }
    // Moves this object under `parent` (null: a root of the parent's scene, or of its own scene) as the
    // last child. worldPositionStays keeps the world position, rotation and (as far as possible) scale.
    // Refused (logged) when `parent` is this transform or one of its descendants.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;

    int childCount() const { return static_cast<int>(_children.size()); }
    // Null (logged) when out of range.
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, inactive ones included; "a/b" descends.
    Transform* Find(std::string_view path) const;
    // True for this transform itself and for its descendants.
    bool IsChildOf(const Transform* ancestor) const;

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 value);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 localEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 value);
    // Moves on when a child's local position, rotation or scale changes or a child moves here or away
    // (not when one is created or destroyed): equal numbers, the children are placed as they were.
    uint64_t childPlacementVersion() const { return _childPlacements; }

    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale, exact when no ancestor is rotated against a non-uniform scale.
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    Vector3 forward() const { return rotation() * Vector3::Forward(); }

    Matrix4x4 localToWorldMatrix() const;
    // The same, kept: valid until this transform or an ancestor changes.
    const Matrix4x4& localToWorld() const { return World(); }
    // A number unique to the world matrix as it is now: equal numbers, the same matrix.
    uint64_t worldStamp() const {
        World();
        return _worldStamp;
    }
    // Marks this transform as one whose world matrix something keeps (a renderer's box): from then on
    // its matrix being forgotten moves WatchedWorldsForgotten() on.
    void WatchWorld() const { _watched = true; }
    // Moves on whenever the world matrix of a watched transform is forgotten (it or an ancestor changed,
    // or it moved to another parent): while it stays, every watched transform keeps its world stamp.
    static uint64_t WatchedWorldsForgotten();

    // The kept world matrix, or null when it must be computed first: never computes, so other threads
    // may read it while the main thread leaves the scene alone.
    const Matrix4x4* keptWorld() const { return _worldStamp != 0 ? &World() : nullptr; }
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(Vector3 point) const {
        return worldToLocalMatrix().MultiplyPoint3x4(point);
    }
    // Directions ignore scale; vectors do not.
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const {
        return Quaternion::Inverse(rotation()) * direction;
    }
    Vector3 TransformVector(Vector3 vector) const { return localToWorldMatrix().MultiplyVector(vector); }
    Vector3 InverseTransformVector(Vector3 vector) const {
        return worldToLocalMatrix().MultiplyVector(vector);
    }

protected:
    // After the local position, rotation or scale changed (a RectTransform keeps its layout in step).
    virtual void OnLocalTransformChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    friend class detail::Lifecycle;

    std::vector<std::unique_ptr<GameObject>>& SiblingList() const;
    const Matrix4x4& World() const;
    void ForgetWorld();
    void NotePlaced();

    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    // The world matrix as last computed; `_worldStamp` is unique to that computation (0: none, and then
    // 0 for every descendant too).
    mutable Matrix4x4 _world;
    mutable uint64_t _worldStamp = 0;
    mutable bool _watched = false;
    uint64_t _childPlacements = 0;
};

} // namespace engine
