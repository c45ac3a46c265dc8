#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace engine {
class Graphic;
class Material;
class Shader;
} // namespace engine

// Gives the UI graphic on its object a material of its own with a configured shader, whose colour
// ("_Color") tints the graphic. A graphic that already has a material of its own keeps it.
class UIColoringEffect : public engine::Component {
public:
    // The name of the material a graphic without one of its own is drawn with.
    static constexpr const char* DefaultMaterialName = "Default UI Material";

    void SetMaterial();
    void SetColor(engine::Color color);
    void DeleteMaterial();

    // Configuration (set before the first frame).
    void SetActivate(bool value) { _activate = value; }
    void SetShader(const engine::Shader* shader) { _shader = shader; }

    const std::shared_ptr<engine::Material>& createdMaterial() const { return _material; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The graphic and the shader are there; otherwise the error line.
    bool Check();
    bool UsesShader() const;

    bool _activate = true;
    const engine::Shader* _shader = nullptr;
    engine::Ref<engine::Graphic> _mGraphic;
    std::shared_ptr<engine::Material> _material;
};
