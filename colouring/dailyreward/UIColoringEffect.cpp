/*
 * Puts a material with the configured shader on the object's graphic and takes it off again. Start
 * or SetColor attaches it, creating it on first need, DeleteMaterial detaches it, and the same
 * material is reused until OnDestroy.
 */
#include "colouring/dailyreward/UIColoringEffect.h"

#include "core/debug/DebugManager.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

void UIColoringEffect::Start() {
    if (_activate) {
        SetMaterial();
    }
}

void UIColoringEffect::OnDestroy() {
    if (_material) {
        engine::Object::Destroy(_material.get());
    }
}

bool UIColoringEffect::Check() {
    _mGraphic = GetGameObject()->GetComponent<engine::Graphic>();
    if (!_mGraphic || !_shader) {
        DebugManager::LogError("Please attach component to a Graphical UI component");
        return false;
    }
    return true;
}

bool UIColoringEffect::UsesShader() const {
    const engine::Graphic* graphic = _mGraphic.Get();
    // The pointer can outlive the engine object, so a destroyed material is ruled out before its
    // shader is read.
    const std::shared_ptr<engine::Material>& material = graphic ? graphic->material() : nullptr;
    return material && material->IsAlive() && material->shader() == _shader;
}

void UIColoringEffect::SetMaterial() {
    if (!Check()) {
        return;
    }
    const std::shared_ptr<engine::Material>& current = _mGraphic->material();
    if (current && current->IsAlive() && current->name() != DefaultMaterialName) {
        return;
    }
    if (!_material) {
        _material = engine::Object::Create<engine::Material>(_shader);
        _material->SetName("UIColoringEffect");
    }
    _mGraphic->SetMaterial(_material);
}

void UIColoringEffect::SetColor(engine::Color color) {
    if (!Check()) {
        return;
    }
    // If the graphic has another material of its own, SetMaterial changes nothing and the colour
    // goes to that material.
    if (!UsesShader()) {
        SetMaterial();
    }
    if (const std::shared_ptr<engine::Material>& material = _mGraphic->material(); material) {
        material->SetColor("_Color", color);
    }
}

void UIColoringEffect::DeleteMaterial() {
    if (!Check()) {
        return;
    }
    // Only detaches: _material is kept for the next SetMaterial, and a graphic drawn with a
    // different shader is left alone.
    if (UsesShader()) {
        _mGraphic->SetMaterial(nullptr);
    }
}
