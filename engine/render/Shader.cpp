/*
 * Holds the fixed shader table and finds entries by name or kind. Every pointer handed out points
 * into that one table, built on first use, so repeated lookups give equal pointers.
 */
#include "engine/render/Shader.h"

#include <array>

namespace engine {

namespace {
// Entries must stand in ShaderKind's order, as Get uses the enum value as the index:
// SpritesDefault is 3 and takes the fourth entry. A new kind needs its entry at the matching place
// and a larger array.
const std::array<Shader, 9>& Table() {
    static const std::array<Shader, 9> table = {
        Shader("Unlit/Color", ShaderKind::UnlitColor, 2000),
        Shader("Unlit/Texture", ShaderKind::UnlitTexture, 2000),
        Shader("Unlit/Transparent", ShaderKind::UnlitTransparent, 3000),
        Shader("Sprites/Default", ShaderKind::SpritesDefault, 3000),
        Shader("UI/Default", ShaderKind::UIDefault, 3000),
        Shader("Coloring/Pattern", ShaderKind::PatternView, 3000),
        Shader("Coloring/Numbers", ShaderKind::NumbersView, 3000),
        Shader("Coloring/Selection", ShaderKind::SelectionView, 3000),
        Shader("Coloring/LineArt", ShaderKind::DistanceFieldLineArt, 3000),
    };
    return table;
}
} // namespace

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& shader : Table()) {
        if (shader.name() == name) {
            return &shader;
        }
    }
    return nullptr;
}

const Shader* Shader::Get(ShaderKind kind) {
    return &Table()[static_cast<size_t>(kind)];
}

const std::vector<const Shader*>& Shader::All() {
    static const std::vector<const Shader*> all = [] {
        std::vector<const Shader*> list;
        for (const Shader& shader : Table()) {
            list.push_back(&shader);
        }
        return list;
    }();
    return all;
}

} // namespace engine
